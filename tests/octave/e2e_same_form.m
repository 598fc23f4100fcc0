function e2e_same_form (got, want, label)
%E2E_SAME_FORM  A reader's result against MNE-Python's, by class, shape and value.
%  E2E_SAME_FORM (GOT, WANT, LABEL): WANT is MNE's value as
%  tests/mne/make_source_fixtures.py saves it (to_form).  A struct needs
%  every field of WANT (more are fine); a cell of structs that share their
%  fields needs a 1 x n struct array, another cell a cell of its size; numbers need GOT's class, complexity, shape and
%  every bit of the value (NaN where MNE has NaN), sparse ones a sparse
%  double; text and logicals the same.  LABEL names the value in the
%  message, field by field.
  if isstruct (want)
    assert (isstruct (got), '%s: a %s where MNE has a struct', label, class (got));
    assert (isequal (size (got), size (want)), '%s: a %s struct array, MNE''s is %s', label, ...
            mat2str (size (got)), mat2str (size (want)));
    f = fieldnames (want);
    for k = 1:numel (f)
      assert (isfield (got, f{k}), '%s: no field %s', label, f{k});
      for j = 1:numel (want)
        e2e_same_form (got(j).(f{k}), want(j).(f{k}), sprintf ('%s%s.%s', label, index (want, j), f{k}));
      end
    end
  elseif iscell (want)
    if ~isempty (want) && all (cellfun (@isstruct, want(:)))
      keys = cellfun (@(w) strjoin (sort (fieldnames (w))', ','), want, 'UniformOutput', false);
      shared = all (strcmp (keys, keys{1}));
    else
      shared = false;
    end
    if shared
      assert (isstruct (got), '%s: a %s where MNE has a list of dicts of the same keys', label, class (got));
      assert (isequal (size (got), size (want)), '%s: a %s struct array, MNE''s list is %s', label, ...
              mat2str (size (got)), mat2str (size (want)));
      for j = 1:numel (want)
        e2e_same_form (got(j), want{j}, sprintf ('%s(%d)', label, j));
      end
      return;
    end
    if isempty (want) && isstruct (got) && isempty (got)
      return;                          % no dicts: an empty struct array
    end
    assert (iscell (got), '%s: a %s where MNE has a list', label, class (got));
    assert (isequal (size (got), size (want)) || (isempty (want) && isequal (size (got), [1, 0])), ...
            '%s: a %s cell, MNE''s is %s', label, mat2str (size (got)), mat2str (size (want)));
    for j = 1:numel (want)
      e2e_same_form (got{j}, want{j}, sprintf ('%s{%d}', label, j));
    end
  elseif ischar (want)
    assert (ischar (got) && strcmp (got, want), '%s: ''%s'', MNE''s ''%s''', label, ...
            disp_text (got), want);
  else
    assert (strcmp (class (got), class (want)) && issparse (got) == issparse (want) ...
            && iscomplex (got) == iscomplex (want), '%s: %s%s%s where MNE has %s%s%s', label, ...
            sparse_word (got), complex_word (got), class (got), sparse_word (want), complex_word (want), class (want));
    assert (isequal (size (got), size (want)), '%s: %s, MNE''s is %s', label, mat2str (size (got)), ...
            mat2str (size (want)));
    same = isequaln (got, want);
    if same && isnumeric (want) && isreal (want) && ~issparse (want)
      % every bit: the sign of a zero too
      same = isequal (got == 0 & 1 ./ got < 0, want == 0 & 1 ./ want < 0);
    end
    if ~same
      k = find (~(got(:) == want(:) | (isnan (got(:)) & isnan (want(:)))), 1);
      if isempty (k)
        k = 1;
      end
      error ('%s: element %d is %.17g, MNE''s %.17g', label, k, full (real (got(k))), full (real (want(k))));
    end
  end
end

function s = index (x, j)
  s = '';
  if numel (x) > 1
    s = sprintf ('(%d)', j);
  end
end

function s = disp_text (x)
  if ischar (x)
    s = x;
  else
    s = ['<', class(x), '>'];
  end
end

function s = sparse_word (x)
  s = '';
  if issparse (x)
    s = 'sparse ';
  end
end

function s = complex_word (x)
  s = '';
  if isnumeric (x) && ~isreal (x)
    s = 'complex ';
  end
end
