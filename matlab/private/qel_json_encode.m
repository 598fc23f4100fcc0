function s = qel_json_encode (x)
%QEL_JSON_ENCODE  Python's json.dumps of lists, dicts, text and numbers.
%
%   s = qel_json_encode (x), as MNE-Python stores JSON in a file (drop
%   logs, rejection parameters, annotations' channel lists): x a cell (a
%   list; a cell of cells of char is a list of lists of text), a struct
%   (a dict, its fields in order), char (text) or a real number.  ', ' and ': ' between items; text as ASCII
%   with \uXXXX for other characters (Latin-1 bytes); a number as Python's
%   repr of a float, or of an int for an integer class (NaN and Infinity as
%   json.dumps writes them).
  if iscell (x)
    items = cellfun (@qel_json_encode, x, 'UniformOutput', false);
    s = ['[', strjoin(reshape (items, 1, []), ', '), ']'];
  elseif isstruct (x)
    f = fieldnames (x);
    items = cell (1, numel (f));
    for k = 1:numel (f)
      items{k} = [text(f{k}), ': ', qel_json_encode(x.(f{k}))];
    end
    s = ['{', strjoin(items, ', '), '}'];
  elseif ischar (x)
    s = text (x);
  elseif isinteger (x)
    s = sprintf ('%d', x);
  else
    s = py_float (double (x));
  end
end

function s = text (t)
  u = double (t);
  parts = cell (1, numel (u));
  named = {8, '\b'; 9, '\t'; 10, '\n'; 12, '\f'; 13, '\r'; 34, '\"'; 92, '\\'};
  for k = 1:numel (u)
    hit = find ([named{:, 1}] == u(k), 1);
    if ~isempty (hit)
      parts{k} = named{hit, 2};
    elseif u(k) >= 32 && u(k) < 127
      parts{k} = char (u(k));
    else
      parts{k} = sprintf ('\\u%04x', u(k));
    end
  end
  s = ['"', parts{:}, '"'];
end

function s = py_float (x)
  % repr: the fewest digits that read back as x, in fixed notation for
  % exponents -4 to 15, with '.0' on a whole number.
  if isnan (x)
    s = 'NaN';
    return;
  elseif isinf (x)
    s = 'Infinity';
    if x < 0
      s = '-Infinity';
    end
    return;
  end
  for p = 1:17
    e = sprintf ('%.*e', p - 1, x);
    if str2double (e) == x
      break;
    end
  end
  [mant, ex] = strtok (e, 'e');
  ex = str2double (ex(2:end));
  sgn = '';
  if mant(1) == '-'
    sgn = '-';
    mant = mant(2:end);
  end
  dig = strrep (mant, '.', '');
  dig = regexprep (dig, '0+$', '');
  if isempty (dig)
    dig = '0';
  end
  if x == 0
    s = [sgn, '0.0'];
  elseif ex >= -4 && ex < 16
    if ex < 0
      s = ['0.', repmat('0', 1, -ex - 1), dig];
    elseif numel (dig) <= ex + 1
      s = [dig, repmat('0', 1, ex + 1 - numel (dig)), '.0'];
    else
      s = [dig(1:ex + 1), '.', dig(ex + 2:end)];
    end
    s = [sgn, s];
  else
    m = dig(1);
    if numel (dig) > 1
      m = [dig(1), '.', dig(2:end)];
    end
    sx = '+';
    if ex < 0
      sx = '-';
    end
    s = sprintf ('%s%se%s%02d', sgn, m, sx, abs (ex));
  end
end
