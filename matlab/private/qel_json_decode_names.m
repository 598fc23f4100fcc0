function c = qel_json_decode_names (s, what)
%QEL_JSON_DECODE_NAMES  A JSON list of lists of strings as a cell of cells.
%
%   c = qel_json_decode_names (s, what): s is JSON text such as
%   [[], ["IGNORED"], ["MEG 0113", "BAD_x"]] (MNE-Python's drop logs and
%   annotation channel lists); c is 1 x n, each entry a 1 x k cell of char.
%   Anything else is a qel_core:badFile error naming what.

  s = reshape (char (s), 1, []);
  n = numel (s);
  lead = find (~isspace (s), 1);
  if isempty (lead) || s(lead) ~= '['
    bad (what, 'it does not open with a list');
  end
  % Quotes that open or close a string: those not escaped by a backslash
  % run of odd length.
  q = find (s == '"');
  real_q = true (size (q));
  for k = find (q > 1 & any (s == '\'))
    b = 0;
    while q(k) - b - 1 >= 1 && s(q(k) - b - 1) == '\'
      b = b + 1;
    end
    real_q(k) = mod (b, 2) == 0;
  end
  q = q(real_q);
  if mod (numel (q), 2) ~= 0
    bad (what, 'a string is not closed');
  end
  % Outside strings only brackets, commas and blanks may appear.
  d = zeros (1, n + 1);
  d(q(1:2:end)) = 1;
  d(q(2:2:end) + 1) = d(q(2:2:end) + 1) - 1;
  inside = cumsum (d) > 0;
  inside = inside(1:n);
  outside = s(~inside);
  if any (~ismember (outside, '[], ') & ~isspace (outside))
    bad (what, 'it holds something other than lists of strings');
  end
  % Structure: walk the tokens outside strings.
  tok = find (~inside & (s == '[' | s == ']' | s == ','));
  starts = q(1:2:end);
  ends = q(2:2:end);
  c = cell (1, 0);
  depth = 0;
  cur = [];
  si = 1;
  expect_item = false;
  events = sort ([tok, starts]);
  for e = events
    ch = s(e);
    if ch == '"' && inside(e)
      if depth ~= 2
        bad (what, 'a string lies outside an inner list');
      end
      cur{end + 1} = unescape (s(starts(si) + 1:ends(si) - 1), what);
      si = si + 1;
      expect_item = false;
    elseif ch == '['
      depth = depth + 1;
      if depth > 2
        bad (what, 'lists are nested more than twice');
      end
      if depth == 2
        cur = cell (1, 0);
      end
      expect_item = false;
    elseif ch == ']'
      if depth == 0 || expect_item
        bad (what, 'a bracket or comma is out of place');
      end
      if depth == 2
        c{end + 1} = cur;
      end
      depth = depth - 1;
    elseif ch == ','
      expect_item = true;
    end
  end
  if depth ~= 0
    bad (what, 'the lists are not closed');
  end
end

function t = unescape (u, what)
  if ~any (u == '\')
    t = u;
    return;
  end
  t = '';
  k = 1;
  while k <= numel (u)
    if u(k) ~= '\'
      t(end + 1) = u(k);
      k = k + 1;
      continue;
    end
    if k == numel (u)
      bad (what, 'a string ends in a backslash');
    end
    e = u(k + 1);
    switch e
      case {'"', '\', '/'}
        t(end + 1) = e;
      case 'b'
        t(end + 1) = char (8);
      case 'f'
        t(end + 1) = char (12);
      case 'n'
        t(end + 1) = char (10);
      case 'r'
        t(end + 1) = char (13);
      case 't'
        t(end + 1) = char (9);
      case 'u'
        if k + 5 > numel (u) || ~all (ismember (lower (u(k + 2:k + 5)), '0123456789abcdef'))
          bad (what, 'a \u escape is not four hex digits');
        end
        v = hex2dec (u(k + 2:k + 5));
        t = [t, utf8(v)];
        k = k + 4;
      otherwise
        bad (what, 'a string has an unknown escape');
    end
    k = k + 2;
  end
end

function b = utf8 (v)
  % The character as Latin-1 (one byte) or UTF-8 bytes.
  if v < 256
    b = char (v);
  elseif v < 2048
    b = char ([192 + floor(v / 64), 128 + mod(v, 64)]);
  else
    b = char ([224 + floor(v / 4096), 128 + mod(floor (v / 64), 64), 128 + mod(v, 64)]);
  end
end

function bad (what, why)
  error ('qel_core:badFile', '%s is not a JSON list of lists of names: %s', what, why);
end
