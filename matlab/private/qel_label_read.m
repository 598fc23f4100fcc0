function L = qel_label_read (F)
%QEL_LABEL_READ  A label file, as MNE-Python's read_label reads it.
%
%   L = qel_label_read (F): the hemisphere and name from the file name
%   (ending in lh.label or rh.label, or starting with lh. or rh.), the
%   comment (the first line less its first character), then the count and
%   one line per vertex: vertex, x, y, z (mm), value.  Vertices sorted
%   (their rows with them), positions times 1e-3 (m).  A count that is not
%   the number of lines, a line of other than 5 numbers or a vertex twice
%   is qel_core:badFile.
  if ~ischar (F) || isempty (F) || size (F, 1) ~= 1
    error ('qel_core:badArgument', 'F must be a file name');
  end
  [~, b, e] = fileparts (F);
  base = [b, e];
  if ends_with (base, 'lh.label') || strncmp (base, 'lh.', 3)
    hemi = 'lh';
  elseif ends_with (base, 'rh.label') || strncmp (base, 'rh.', 3)
    hemi = 'rh';
  else
    error ('qel_core:badArgument', '%s: the hemisphere is not in the name (it ends with lh.label or rh.label)', ...
           qel_err_text (F));
  end
  if strncmp (base, 'lh.', 3) || strncmp (base, 'rh.', 3)
    stem = base(4:end);
    if ends_with (base, '.label')
      stem = base(1:end - 6);                 % as MNE-Python cuts it: the lh. stays
    end
  else
    stem = base(1:end - 9);
  end
  bytes = qel_src_file_bytes (F);
  text = text_of (bytes, F);
  if any (text == char (13))
    text = regexprep (text, '\r\n?', char (10));   % Python's universal newlines
  end
  % The lines by the places of their breaks (no cell of a thousand lines).
  nl = find (text == char (10));
  ends_nl = isempty (text) || text(end) == char (10);
  nlines = numel (nl) + 1 - ends_nl;           % after the last newline: no line
  if nlines < 2
    error ('qel_core:badFile', '%s has %d lines; a label has a comment, a count and its vertices', F, nlines);
  end
  stops = [nl - 1, numel(text)];
  comment = text(min (2, stops(1) + 1):stops(1));
  second = text(nl(1) + 1:stops(2));
  nv = regexp (second, '^\s*[+-]?\d+\s*$', 'match', 'once');
  if isempty (nv)
    error ('qel_core:badFile', '%s: line 2 ''%s'' is not a vertex count', F, qel_err_text (second));
  end
  nv = str2double (nv);
  if nlines - 2 ~= nv
    error ('qel_core:badFile', '%s declares %d vertices on line 2 but has %d vertex lines', F, nv, nlines - 2);
  end
  % The tokens of all vertex lines in one pass, each tied to its line.
  if nlines > 2
    text = text(nl(2) + 1:end - ends_nl);
  else
    text = '';
  end
  ws = isspace (text);
  first = find (~ws & [true, ws(1:end - 1)]);
  line = cumsum (text == char (10)) + 1;
  ntok = accumarray (reshape (line(first), [], 1), 1, [max(nv, 1), 1]);
  bad = find (ntok(1:nv) ~= 5, 1);
  if ~isempty (bad)
    error ('qel_core:badFile', '%s: line %d has %d values; a label line has 5 (vertex, x, y, z, value)', ...
           F, bad + 2, ntok(bad));
  end
  d = zeros (5, 0);
  if nv > 0
    text(ws) = ' ';
    v = sscanf (text, '%f');
    if numel (v) ~= 5 * nv || any (isnan (v))
      v = checked_numbers (text, first, F);     % the token at fault, or NaN spelled as Python spells it
    end
    d = reshape (v, 5, []);
  end
  vert = fix (d(1, :));
  bad = find (~isfinite (vert) | abs (vert + 0.5) > 2 ^ 31, 1);
  if ~isempty (bad)
    error ('qel_core:badFile', '%s: vertex %g on line %d is not an int32 number', F, d(1, bad), bad + 2);
  end
  [vert, order] = sort (vert);
  twice = find (diff (vert) == 0, 1);
  if ~isempty (twice)
    error ('qel_core:badFile', '%s lists vertex %d twice', F, vert(twice));
  end
  L = struct ('vertices', vert, 'pos', 1e-3 * d(2:4, order).', 'values', d(5, order), 'hemi', hemi, ...
              'comment', comment, 'subject', [], 'color', [], 'name', [stem, '-', hemi], 'filename', F);
end

function v = checked_numbers (text, first, F)
  % Each token as Python's float() takes it: a number, or inf, infinity or
  % nan in any case, signed.
  last = find (text ~= ' ' & [text(2:end) == ' ', true]);
  tok = arrayfun (@(a, b) text(a:b), first, last, 'UniformOutput', false);
  v = str2double (tok);
  v(imag (v) ~= 0) = NaN;
  v = real (v);
  bare = regexprep (lower (tok), '^[+-]', '');
  named = ismember (bare, {'inf', 'infinity', 'nan'});
  sign = 1 - 2 * strncmp (tok, '-', 1);
  v(named) = sign(named) .* (Inf * strncmp (bare(named), 'inf', 3));
  v(named & strcmp (bare, 'nan')) = NaN;
  odd = find (isnan (v) & ~named, 1);
  if ~isempty (odd)
    error ('qel_core:badFile', '%s: ''%s'' on line %d is not a number', F, qel_err_text (tok{odd}), ...
           ceil (odd / 5) + 2);
  end
end

function yes = ends_with (s, e)
  yes = numel (s) >= numel (e) && strcmp (s(end - numel (e) + 1:end), e);
end

function t = text_of (bytes, F)
  % UTF-8 as Python reads it (Octave's text is UTF-8 bytes); other bytes
  % are an error there too.
  if any (bytes > 127)
    try
      ok = isequal (reshape (unicode2native (native2unicode (bytes, 'UTF-8'), 'UTF-8'), 1, []), bytes);
    catch
      ok = false;                             % Octave's converter refuses them
    end
    if ~ok
      error ('qel_core:badFile', '%s is not UTF-8 text', F);
    end
  end
  if exist ('OCTAVE_VERSION', 'builtin')
    t = char (bytes);
  else
    t = native2unicode (bytes, 'UTF-8');
  end
end
