function P = qel_label_check (F, L)
%QEL_LABEL_CHECK  What Label.save writes, checked before a file is made.
%
%   P = qel_label_check (F, L): P.name the file, named as write_label
%   names it (F less .label, -hemi added unless it starts or ends with
%   the hemisphere, then .label), P.text its bytes: '#' and the comment,
%   the count, and a line '%d %f %f %f %f' per vertex (positions in mm).
%   L has vertices (rising whole numbers, as Label holds them), pos
%   (n x 3, m), values (n), hemi ('lh' or 'rh') and comment (one line);
%   other input is qel_core:badArgument or qel_core:badValue.
  if ~ischar (F) || isempty (F) || size (F, 1) ~= 1
    error ('qel_core:badArgument', 'F must be a file name');
  end
  need = {'vertices', 'pos', 'values', 'hemi', 'comment'};
  if ~isstruct (L) || ~isscalar (L) || ~all (isfield (L, need))
    error ('qel_core:badArgument', 'label must be a struct with %s (as qel_read_label gives it)', strjoin (need, ', '));
  end
  if ~ischar (L.hemi) || ~any (strcmp (L.hemi, {'lh', 'rh'}))
    error ('qel_core:badArgument', 'label.hemi must be ''lh'' or ''rh'', not %s', qel_err_text (qel_opt_value_text (L.hemi)));
  end
  v = L.vertices;
  n = numel (v);
  if ~isnumeric (v) || ~isreal (v) || ~(isvector (v) || isempty (v))
    error ('qel_core:badArgument', 'label.vertices must be a real vector');
  end
  v = reshape (double (v), [], 1);
  bad = find (~isfinite (v) | v ~= fix (v) | v < 0 | v >= 2 ^ 31, 1);
  if ~isempty (bad)
    error ('qel_core:badValue', 'label.vertices(%d) = %g is not a whole number from 0 to 2^31 - 1', bad, v(bad));
  end
  bad = find (diff (v) <= 0, 1);
  if ~isempty (bad)
    error ('qel_core:badValue', 'label.vertices must rise, as Label holds them: vertices(%d) = %d, then %d', ...
           bad, v(bad), v(bad + 1));
  end
  if ~isnumeric (L.pos) || ~isreal (L.pos) || ~isequal (size (L.pos), [n, 3])
    error ('qel_core:badArgument', 'label.pos must be a real %d x 3 array, not %s', n, mat2str (size (L.pos)));
  end
  if ~isnumeric (L.values) || ~isreal (L.values) || numel (L.values) ~= n || ~(isvector (L.values) || n == 0)
    error ('qel_core:badArgument', 'label.values must be a real vector of %d values, not %s', n, mat2str (size (L.values)));
  end
  c = L.comment;
  if isempty (c)
    c = '';
  end
  if ~ischar (c) || size (c, 1) > 1 || any (c == char (10)) || any (c == char (13))
    error ('qel_core:badValue', 'label.comment must be one line of text');
  end
  [folder, name, ext] = fileparts (F);
  name = [name, ext];
  if numel (name) >= 6 && strcmp (name(end - 5:end), '.label')
    name = name(1:end - 6);
  end
  h = L.hemi;
  if ~(strncmp (name, h, 2) || (numel (name) >= 2 && strcmp (name(end - 1:end), h)))
    name = [name, '-', h];
  end
  P.name = [name, '.label'];
  if ~isempty (folder)
    P.name = fullfile (folder, P.name);
  end
  d = [v, 1e3 * double(L.pos), reshape(double (L.values), [], 1)];
  body = '';
  if n > 0
    body = sprintf ('%d %f %f %f %f\n', d.');
    % Python's %f spells these in lower case.
    body = regexprep (body, {'NaN', 'Inf'}, {'nan', 'inf'});
  end
  P.text = [utf8(['#', c, char(10)]), uint8(sprintf ('%d\n', n)), uint8(body)];
end

function b = utf8 (t)
  if exist ('OCTAVE_VERSION', 'builtin')
    b = uint8 (t);                             % Octave's text is UTF-8 already
  else
    b = unicode2native (t, 'UTF-8');
  end
end
