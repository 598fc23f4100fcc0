function R = qel_json_decode_reject (s, what)
%QEL_JSON_DECODE_REJECT  The rejection parameters an epochs file stores, as JSON.
%
%   R = qel_json_decode_reject (s, what): s is the text of the file's
%   FIFF_MNE_EPOCHS_REJECT_FLAT tag, such as
%   {"reject": {"eeg": 4e-05}, "flat": {"eeg": 0}, "reject_tmin": -0.1};
%   R has the fields reject, flat (structs of thresholds, their keys in
%   the file's order; [] for none or an empty object), reject_tmin and
%   reject_tmax ([] for none or null).  A number with neither a point nor
%   an exponent is int64, as json.loads makes it an int (written back so);
%   the others double (NaN, Infinity and -Infinity too).  A later key
%   overrides an earlier one in its place, as json.loads does.  Anything
%   else (another key, a threshold that is not a number >= 0, a channel
%   type that is not a name) is a qel_core:badFile error naming what.
  R = struct ('reject', [], 'flat', [], 'reject_tmin', [], 'reject_tmax', []);
  s = reshape (char (s), 1, []);
  [v, i] = value (s, 1, what);
  i = blank (s, i);
  if i <= numel (s)
    bad (what, sprintf ('text after its end, at character %d', i));
  end
  if ~isstruct (v)
    bad (what, 'it is not an object');
  end
  for f = fieldnames (v)'
    k = f{1};
    x = v.(k);
    switch k
      case {'reject', 'flat'}
        if isnumeric (x) && isempty (x)
          continue;                                  % null: none
        end
        if ~isstruct (x)
          bad (what, sprintf ('its %s is not an object of thresholds', k));
        end
        for t = fieldnames (x)'
          y = x.(t{1});
          if ~isnumeric (y) || isempty (y) || isnan (double (y)) || y < 0
            bad (what, sprintf ('its %s threshold for %s is not a number >= 0', k, t{1}));
          end
        end
        if ~isempty (fieldnames (x))
          R.(k) = x;
        end
      case {'reject_tmin', 'reject_tmax'}
        if ~isnumeric (x) || (~isempty (x) && ~isfinite (double (x)))
          bad (what, sprintf ('its %s is not a time in seconds', k));
        end
        R.(k) = x;
      otherwise
        bad (what, sprintf ('it has the key "%s", which epochs do not take', qel_err_text (k)));
    end
  end
end

function [v, i] = value (s, i, what)
  i = blank (s, i);
  if i > numel (s)
    bad (what, 'it ends where a value belongs');
  end
  c = s(i);
  if c == '{'
    [v, i] = object (s, i + 1, what);
  elseif c == '"'
    [v, i] = text (s, i, what);
  elseif strncmp (s(i:end), 'null', 4)
    v = [];
    i = i + 4;
  else
    [v, i] = number (s, i, what);
  end
end

function [v, i] = object (s, i, what)
  v = struct ();
  i = blank (s, i);
  if i <= numel (s) && s(i) == '}'
    i = i + 1;
    return;
  end
  while true
    i = blank (s, i);
    if i > numel (s) || s(i) ~= '"'
      bad (what, sprintf ('a key does not start with a quote at character %d', i));
    end
    [k, i] = text (s, i, what);
    if ~isvarname (k)
      bad (what, sprintf ('its key "%s" is not a name', qel_err_text (k)));
    end
    i = blank (s, i);
    if i > numel (s) || s(i) ~= ':'
      bad (what, sprintf ('no '':'' after the key "%s"', qel_err_text (k)));
    end
    [x, i] = value (s, i + 1, what);
    v.(k) = x;
    i = blank (s, i);
    if i <= numel (s) && s(i) == ','
      i = i + 1;
    elseif i <= numel (s) && s(i) == '}'
      i = i + 1;
      return;
    else
      bad (what, sprintf ('an object is not closed (character %d)', i));
    end
  end
end

function [t, i] = text (s, i, what)
  % A string with the escapes json.dumps writes.
  j = i + 1;
  t = '';
  while j <= numel (s) && s(j) ~= '"'
    if s(j) == '\' && j < numel (s)
      e = s(j + 1);
      named = '"\/bfnrt';
      chars = ['"\/', char([8, 12, 10, 13, 9])];
      hit = find (named == e, 1);
      if ~isempty (hit)
        t(end + 1) = chars(hit);
        j = j + 2;
      elseif e == 'u' && j + 5 <= numel (s) && all (isstrprop (s(j + 2:j + 5), 'xdigit'))
        t(end + 1) = char (hex2dec (s(j + 2:j + 5)));
        j = j + 6;
      else
        bad (what, sprintf ('a bad escape at character %d', j));
      end
    else
      t(end + 1) = s(j);
      j = j + 1;
    end
  end
  if j > numel (s)
    bad (what, 'a string is not closed');
  end
  i = j + 1;
end

function [v, i] = number (s, i, what)
  rest = s(i:end);
  for w = {'NaN', 'Infinity', '-Infinity'}
    if strncmp (rest, w{1}, numel (w{1}))
      v = str2double (strrep (w{1}, 'Infinity', 'Inf'));
      i = i + numel (w{1});
      return;
    end
  end
  tok = regexp (rest, '^-?(0|[1-9]\d*)(\.\d+)?([eE][+-]?\d+)?', 'match', 'once');
  if isempty (tok)
    bad (what, sprintf ('no value at character %d', i));
  end
  i = i + numel (tok);
  if any (tok == '.' | tok == 'e' | tok == 'E')
    v = str2double (tok);
  else
    v = str2double (tok);
    if abs (v) >= 2 ^ 53
      bad (what, sprintf ('the whole number %s is too large', tok));
    end
    v = int64 (v);
  end
end

function i = blank (s, i)
  while i <= numel (s) && any (s(i) == [' ', char([9, 10, 13])])
    i = i + 1;
  end
end

function bad (what, why)
  error ('qel_core:badFile', '%s is not JSON of rejection parameters: %s', what, why);
end
