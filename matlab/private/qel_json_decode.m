function v = qel_json_decode (s, what, as)
%QEL_JSON_DECODE  JSON text as Python's json.loads reads it (the one JSON decoder).
%
%   v = qel_json_decode (s, what, as): s is JSON text; what names it and
%   as says what it should be, for messages ('%s is not %s: why').  A list
%   is a 1 x n cell, an object a struct with the fields keys and values
%   (1 x n cells, in the text's order: its keys need not be field names,
%   and the caller checks the shape it wants), a string char (its escapes
%   undone; \u above 255 as UTF-8 bytes), null [], true and false logical.
%   A number with neither a point nor an exponent is int64, as json.loads
%   makes it an int (one of 2^53 or more is refused), the others double,
%   NaN, Infinity and -Infinity too.  Text that is not one JSON value is a
%   qel_core:badFile error naming what.
  s = reshape (char (s), 1, []);
  % Tokens: strings, numbers, words, punctuation; any other character but
  % JSON's four blanks is a token of its own, refused below.
  pat = ['"[^"\\]*(?:\\.[^"\\]*)*"|-?(?:0|[1-9]\d*)(?:\.\d+)?(?:[eE][+-]?\d+)?|', ...
         '-?Infinity|NaN|null|true|false|[^ \t\n\r]'];
  % Other bytes than ASCII are masked for regexp (Octave's refuses text
  % that is not UTF-8); a token's text is taken from s.
  m = s;
  m(s > 126) = 'a';
  [at, to] = regexp (m, pat, 'start', 'end');
  % Each container (and the text, a container of one value) is checked
  % at once, all of them together: Octave's loops are slow, and a drop log
  % holds a list for every event.
  n = numel (at);
  c = m(at);
  op = c == '[' | c == '{';
  cl = c == ']' | c == '}';
  lev = cumsum (double (op) - double (cl));         % depth after each token
  if any (lev < 0)
    k = find (lev < 0, 1);
    bad (what, as, sprintf ('a ''%s'' out of place at character %d', c(k), at(k)));
  end
  if n > 0 && lev(end) > 0
    bad (what, as, 'it ends before its lists and objects are closed');
  end
  str = c == '"';
  if any (str & to == at)
    bad (what, as, 'a string is not closed');
  end
  % Values: strings (their escapes undone), the other scalars one by one.
  val = cell (1, n);
  val(str) = {char(zeros (1, 0))};
  whole = find (str & to - at > 1);
  if ~isempty (whole)
    % Every string's bytes in one index, cut apart in one call.
    f = at(whole) + 1;
    len = to(whole) - at(whole) - 1;
    step = ones (1, sum (len));
    step(cumsum ([1, len(1:end - 1)])) = [f(1), f(2:end) - (f(1:end - 1) + len(1:end - 1) - 1)];
    val(whole) = mat2cell (s(cumsum (step)), 1, len);
  end
  for k = find (str & any_backslash (s, at, to))
    val{k} = unescape (s(at(k) + 1:to(k) - 1), what, as);
  end
  other = ~(op | cl | str | c == ',' | c == ':');
  for k = find (other)
    val{k} = scalar (s(at(k):to(k)), at(k), what, as);
  end

  % Entries: each container's start and end, and the items, commas and
  % colons in it, sorted by depth then place, so that each container's
  % entries lie together; the first container, a virtual one, holds the
  % text's one value.
  own = lev - op;                                   % the depth a token lies at
  tk = [find(op), find(~cl), find(cl), 0, 0];
  grp = [lev(op), own(~cl), lev(cl) + 1, 0, 0];
  pos = [at(op), at(~cl), at(cl), 0, numel(s) + 1];
  role = [ones(1, sum (op)), 5 * ones(1, sum (~cl)), 2 * ones(1, sum (cl)), 1, 2];   % 1 start, 2 end, 5 item
  ch = [c(op), c(~cl), c(cl), 'T', 'T'];
  role(role == 5 & ch == ',') = 3;
  role(role == 5 & ch == ':') = 4;
  [~, order] = sort (grp * (numel (s) + 2) + pos);
  tk = tk(order);
  grp = grp(order);
  pos = pos(order);
  role = role(order);
  ch = ch(order);
  cid = cumsum (role == 1);
  starts = find (role == 1);
  kind = ch(starts);                                % '[', '{' or 'T'
  obj = kind(cid) == '{';
  prev = [0, role(1:end - 1)];
  key = role == 5 & ch == '"' & obj & (prev == 1 | prev == 3);
  role(key) = 6;                                    % 6 a key
  prev = [0, role(1:end - 1)];
  same = [false, cid(2:end) == cid(1:end - 1)];
  % Allowed (prev, next): start, end, comma, colon, value, key.
  L = false (6);
  L(1, [2, 5]) = true;
  L(3, 5) = true;
  L(5, [2, 3]) = true;
  O = false (6);
  O(1, [2, 6]) = true;
  O(3, 6) = true;
  O(4, 5) = true;
  O(5, [2, 3]) = true;
  O(6, 4) = true;
  p = max (prev, 1);
  ok = ~same | (obj & O(p + 6 * (role - 1))) | (~obj & L(p + 6 * (role - 1)));
  ends = role == 2 & ch ~= 'T';
  ok(ends) = ok(ends) & kind(cid(ends)) == char (ch(ends) - 2);
  top = find (cid == 1 & role ~= 1 & role ~= 2);   % the text's own entries
  if isempty (top)
    bad (what, as, 'it holds no value');
  end
  if role(top(1)) ~= 5
    bad (what, as, sprintf ('a ''%s'' out of place at character %d', ch(top(1)), pos(top(1))));
  end
  if numel (top) > 1
    bad (what, as, sprintf ('text after its end, at character %d', pos(top(2))));
  end
  ok(cid == 1) = true;
  if ~all (ok)
    fault (find (~ok), pos, role, prev, ch, obj, tk, val, what, as);
  end

  % The containers, deepest first: lists at one depth in one call.
  items = role == 5 | role == 6;
  cdepth = grp(starts);
  for dd = max ([cdepth, 0]):-1:1
    here = find (cdepth == dd);
    lists = here(kind(here) == '[');
    if ~isempty (lists)
      is = false (1, numel (starts));
      is(lists) = true;
      in = items & is(cid);
      counts = full (sparse (1, cid(in), 1, 1, numel (starts)));
      val(tk(starts(lists))) = mat2cell (val(tk(in)), 1, counts(lists));
    end
    for j = here(kind(here) == '{')
      in = cid == j;
      val{tk(starts(j))} = struct ('keys', {val(tk(in & role == 6))}, 'values', {val(tk(in & role == 5))});
    end
  end
  v = val{tk(top(1))};
end

function yes = any_backslash (s, at, to)
  % Which tokens hold a backslash.
  b = cumsum (s == '\');
  yes = b(to) - b(at) > 0;
end

function fault (bad_at, pos, role, prev, ch, obj, tk, val, what, as)
  % The first fault in the text, named as a reader meets it.
  [~, j] = min (pos(bad_at));
  k = bad_at(j);
  r = role(k);
  q = prev(k);
  if q == 5 && (r == 5 || r == 6)
    bad (what, as, sprintf ('no comma before character %d', pos(k)));
  elseif q == 6
    bad (what, as, sprintf ('no '':'' after the key "%s"', qel_err_text (val{tk(k - 1)})));
  elseif obj(k) && (q == 1 || q == 3) && r ~= 2
    bad (what, as, sprintf ('a key does not start with a quote at character %d', pos(k)));
  end
  bad (what, as, sprintf ('a ''%s'' out of place at character %d', ch(k), pos(k)));
end

function x = scalar (t, at, what, as)
  switch t
    case 'null'
      x = [];
    case 'true'
      x = true;
    case 'false'
      x = false;
    case {'NaN', 'Infinity', '-Infinity'}
      x = str2double (strrep (t, 'Infinity', 'Inf'));
    otherwise
      if ~any (t(1) == '-0123456789') || (t(1) == '-' && numel (t) == 1)
        bad (what, as, sprintf ('no value at character %d', at));
      end
      x = str2double (t);
      if ~any (t == '.' | t == 'e' | t == 'E')
        if abs (x) >= 2 ^ 53
          bad (what, as, sprintf ('the whole number %s is too large', t));
        end
        x = int64 (x);
      end
  end
end

function t = unescape (u, what, as)
  % The escapes json.dumps writes, undone.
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
    e = u(k + 1);                          % the token ends in a quote: never past the end
    hit = find ('"\/bfnrt' == e, 1);
    if ~isempty (hit)
      chars = ['"\/', char([8, 12, 10, 13, 9])];
      t(end + 1) = chars(hit);
    elseif e == 'u'
      if k + 5 > numel (u) || ~all (ismember (lower (u(k + 2:k + 5)), '0123456789abcdef'))
        bad (what, as, 'a \u escape is not four hex digits');
      end
      t = [t, utf8(hex2dec (u(k + 2:k + 5)))];
      k = k + 4;
    else
      bad (what, as, 'a string has an unknown escape');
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

function s = ifelse (c, a, b)
  s = b;
  if c
    s = a;
  end
end

function bad (what, as, why)
  error ('qel_core:badFile', '%s is not %s: %s', what, as, why);
end
