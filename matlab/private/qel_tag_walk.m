function T = qel_tag_walk (src)
%QEL_TAG_WALK  Every tag header of a byte source, in the order of its tag chain.
%
%   T = qel_tag_walk (src)
%
%   T.pos, T.kind, T.type, T.size, T.next: 1 x ntags double rows (positions
%   0-based); T.value: for block start and end tags the block kind they
%   carry, NaN for every other tag.  The tags come in FIFF's order, as
%   MNE-Python takes them: the stored directory when the directory pointer
%   (the second tag) gives one, else from byte 0 by each tag's next field
%   (0: the tag that follows; a position: the tag there; negative: none).
%   A file that ends inside a tag, or a chain or directory that points past
%   its end, gives the complete tags before it, and T.cut says what is
%   wrong ('' when nothing is) and T.cut_pos where (-1: nowhere).  A chain
%   that comes back to a tag it took, or points into the middle of one, is
%   qel_core:badFile, as is a stored directory that disagrees with the tag
%   headers it lists.
%
%   In Octave with the module qel_oct_read, the chain is walked and a
%   stored directory's headers read in one call of it (by name or on the
%   bytes); without it (MATLAB), runs of small tags are listed by
%   qel_core's tag walk on a window of the source (window_tags), and a run
%   of large tags (data buffers, say) is stepped over from its headers
%   alone (large_tags), so that only headers and small tags are ever read
%   from a file; a jump reads a small window at its target first.  Both
%   roads give the same tags, cuts and errors.

  C = qel_tag_codes ();
  [D, used, dcut, dpos, head] = stored_dir (src, C);
  if used
    W = D;
    n = size (D, 2);
    cut = dcut;
    cut_pos = dpos;
  else
    [W, n, cut, cut_pos] = chain (src, C, head);
    if ~isempty (dcut)
      cut = join_cuts (dcut, cut);
    end
  end
  T.pos = W(1, 1:n); T.kind = W(2, 1:n); T.type = W(3, 1:n); T.size = W(4, 1:n);
  T.next = W(5, 1:n); T.value = W(6, 1:n);
  T.cut = cut;
  T.cut_pos = cut_pos;
end

function s = join_cuts (a, b)
  s = a;
  if ~isempty (b)
    s = sprintf ('%s; %s', a, b);
  end
end

function [W, n, cut, cut_pos] = chain (src, C, head)
  % The tags from byte 0 by their next fields.  S holds the stretches of
  % bytes taken so far ([first; after the last] of each run between jumps),
  % so that a chain that comes back is found at once; fence is where the
  % nearest stretch above the current run begins.  head: the first header,
  % read already (or []).  The module walks it in one call where it is at
  % hand (chain_walked: the same tags, cuts and errors).
  [W, n, cut, cut_pos, done] = chain_walked (src);
  if done
    return;
  end
  restore = quiet (); %#ok<NASGU>
  len = src.len;
  W = zeros (6, 1024);        % rows: pos, kind, type, size, next, value
  n = 0;
  w = C.WALK_WINDOW_MIN;
  cut = '';
  cut_pos = -1;
  S = zeros (2, 8);
  ns = 0;
  from = 0;
  fence = Inf;
  jumped = false;

  pos = 0;
  while pos < len
    if len - pos < C.TAG_HEADER
      cut = sprintf ('%s ends inside the header of the tag at byte %d', src.name, pos);
      cut_pos = pos;
      break;
    end
    [R, w] = step (src, pos, w, C, head);
    head = [];
    j = [];
    % Statements cost here: a file whose next fields are all 0, walked
    % straight, takes the short road.
    if ns > 0 || any (R(5, :))
      if jumped
        % A small window showed what lies at the target; what follows is
        % read in full windows again.
        w = max (w, C.WALK_WINDOW_MIN);
        jumped = false;
      end
      after = R(1, :) + C.TAG_HEADER + max (R(4, :), 0);
      j = find (R(5, :) ~= 0 & R(5, :) ~= after, 1);
      if ~isempty (j)
        R = R(:, 1:j);
        after = after(1:j);
      end
      if after(end) > fence
        k = find (after > fence, 1);
        error ('qel_core:badFile', ['the tag chain of %s runs from the tag at byte %d into the tags ', ...
               'from byte %d, taken before (a loop)'], src.name, R(1, k), fence);
      end
    end
    m = size (R, 2);
    if n + m > size (W, 2)
      W = grow (W, n + m, R(1, end), len);
    end
    W(:, n + 1:n + m) = R;                    % in place: W is not shared here
    n = n + m;
    last = R(:, end);
    if last(4) < 0
      cut = sprintf ('the tag at byte %d of %s has a negative size (%d)', last(1), src.name, last(4));
      cut_pos = last(1);
      break;
    end
    pos = last(1) + C.TAG_HEADER + last(4);
    if pos > len
      cut = sprintf ('%s ends inside the data of the tag at byte %d', src.name, last(1));
      cut_pos = last(1);
      break;
    end
    if isempty (j)
      continue;
    end
    nxt = last(5);
    if nxt < 0
      break;                                  % the last tag of the chain
    end
    ns = ns + 1;
    if ns > size (S, 2)
      S = [S, zeros(2, ns)];
    end
    S(:, ns) = [from; pos];
    if nxt > len - C.TAG_HEADER
      cut = sprintf ('the tag at byte %d of %s gives byte %d as the next tag, past the end of the file', ...
                     last(1), src.name, nxt);
      cut_pos = nxt;
      break;
    end
    k = find (nxt >= S(1, 1:ns) & nxt < S(2, 1:ns), 1);
    if ~isempty (k)
      if any (W(1, 1:n) == nxt)
        error ('qel_core:badFile', ['the tag at byte %d of %s gives the tag at byte %d as the next ', ...
               'tag, taken before (a loop)'], last(1), src.name, nxt);
      end
      error ('qel_core:badFile', ['the tag at byte %d of %s gives byte %d as the next tag, ', ...
             'inside another tag'], last(1), src.name, nxt);
    end
    fence = min ([Inf, S(1, S(1, 1:ns) > nxt)]);
    pos = nxt;
    from = nxt;
    w = C.WALK_JUMP_WINDOW;
    jumped = true;
  end
  % Only complete tags are listed: not one whose data run past the end, nor
  % one with a negative size (the message names it).
  if ~isempty (cut) && n > 0 && W(1, n) == cut_pos
    n = n - 1;
  end
end

function [W, n, cut, cut_pos, done] = chain_walked (src)
  % qel_oct_read's walk of the chain, its stops told as chain tells them.
  W = [];
  n = 0;
  cut = '';
  cut_pos = -1;
  if isempty (src.bytes) && src.fid >= 0
    from = src.name;
    if ~isempty (src.tmp)
      from = src.tmp;
    end
  elseif isa (src.bytes, 'uint8')
    from = src.bytes;
  else
    done = false;
    return;
  end
  [r, done] = qel_src_oct_read ('walk', from, src.len);
  if ~done
    return;
  end
  W = r.tags;
  n = size (W, 2);
  a = r.a;
  b = r.b;
  switch r.stop
    case 1
      cut = sprintf ('%s ends inside the header of the tag at byte %d', src.name, a);
    case 2
      cut = sprintf ('the tag at byte %d of %s has a negative size (%d)', a, src.name, ...
                     qel_tag_be_int32 (qel_src_read (src, a + 8, 4)));
    case 3
      cut = sprintf ('%s ends inside the data of the tag at byte %d', src.name, a);
    case 4
      cut = sprintf ('the tag at byte %d of %s gives byte %d as the next tag, past the end of the file', ...
                     a, src.name, b);
      a = b;
    case 5
      error ('qel_core:badFile', ['the tag at byte %d of %s gives the tag at byte %d as the next ', ...
             'tag, taken before (a loop)'], a, src.name, b);
    case 6
      error ('qel_core:badFile', ['the tag at byte %d of %s gives byte %d as the next tag, ', ...
             'inside another tag'], a, src.name, b);
    case 7
      error ('qel_core:badFile', ['the tag chain of %s runs from the tag at byte %d into the tags ', ...
             'from byte %d, taken before (a loop)'], src.name, a, b);
  end
  if r.stop > 0
    cut_pos = a;
  end
end

function [R, w] = step (src, pos, w, C, h)
  % The tags from pos that one read lists: a run of large tags, or a
  % window of small ones (at least as large as the first tag).  h: the
  % header at pos when it has been read.
  if nargin < 5 || isempty (h)
    h = qel_tag_be_int32 (qel_src_read (src, pos, C.TAG_HEADER));
  end
  if h(3) > C.WALK_BIG_TAG || h(3) < 0
    R = large_tags (src, pos, h, C);
    w = C.WALK_WINDOW_MIN;
  else
    [R, w] = window_tags (src, pos, max (w, C.TAG_HEADER + h(3)), C);
  end
end

function [D, used, cut, cut_pos, head] = stored_dir (src, C)
  % The tags a stored directory lists, in its order, each checked against
  % the tag header it points at.  used is false when the file has none (the
  % second tag is no directory pointer, or points nowhere): the chain is
  % walked then, with cut saying why when the directory pointer gives a
  % place past the end of the file (MNE-Python warns so too).  head is the
  % first tag header, for the chain ([] when the file is shorter).
  D = [];
  head = [];
  used = false;
  cut = '';
  cut_pos = -1;
  len = src.len;
  h = C.TAG_HEADER;
  if len < 2 * h
    return;
  end
  % The file id and the directory pointer lie in the first 56 bytes of
  % every file written so: one read.
  b = qel_tag_be_int32 (qel_src_read (src, 0, 4 * floor (min (len, 64) / 4)));
  head = b(1:4);
  p1 = b(4);
  if p1 == 0
    p1 = h + b(3);
  end
  if p1 < h || p1 + h + 4 > len
    return;
  end
  if mod (p1, 4) == 0 && p1 + h + 4 <= 4 * numel (b)
    h1 = b(p1 / 4 + (1:5));
  else
    h1 = qel_tag_be_int32 (qel_src_read (src, p1, h + 4));
  end
  if h1(1) ~= C.FIFF_DIR_POINTER || h1(3) < 4 || h1(5) <= 0
    return;
  end
  dp = h1(5);
  if dp + h > len
    cut = sprintf (['the tag directory of %s (byte %d, by its directory pointer) lies past the ', ...
                    'end of the file: its tags are taken by their next fields'], src.name, dp);
    return;
  end
  hd = qel_tag_be_int32 (qel_src_read (src, dp, h));
  if hd(1) ~= C.FIFF_DIR || hd(2) ~= C.FIFFT_DIR_ENTRY_STRUCT || hd(3) < C.DIR_ENTRY ...
     || mod (hd(3), C.DIR_ENTRY) ~= 0
    error ('qel_core:badFile', ['the directory pointer of %s gives byte %d, where a tag of kind %d, ', ...
           'type %d and %d bytes lies, not a tag directory'], src.name, dp, hd(1), hd(2), hd(3));
  end
  if dp + h + hd(3) > len
    cut = sprintf (['the tag directory of %s (byte %d) ends past the end of the file: its tags ', ...
                    'are taken by their next fields'], src.name, dp);
    return;
  end
  E = reshape (qel_tag_be_int32 (qel_src_read (src, dp + h, hd(3), true)), 4, []);
  E = E(:, 1:hd(3) / C.DIR_ENTRY);
  if E(1, end) ~= -1
    error ('qel_core:badFile', 'the tag directory at byte %d of %s does not end with its terminating entry', ...
           dp, src.name);
  end
  E = E(:, 1:end - 1);                        % as MNE-Python, without the terminator
  m = size (E, 2);
  if m == 0 || E(4, 1) > len - h
    error ('qel_core:badFile', 'the tag directory at byte %d of %s lists no tag inside the file', dp, src.name);
  end
  used = true;
  P = E(4, :);
  q = find (P < 0 | P > len - h, 1);          % the first entry whose header is not in the file
  if isempty (q)
    q = m + 1;
  end
  R = listed_headers (src, P(1:q - 1), C);
  if isempty (R) && q > 1
    [D, cut, cut_pos] = walked_dir (src, E, C);
    return;
  end
  % Each entry, in the directory's order, is checked as walking its run
  % of entries from the run's first checks it: the header must be there,
  % must be the one listed, and its data must end inside the file.
  bad = find (any (R(2:4, :) ~= E(1:3, 1:q - 1), 1), 1);
  short = find (R(4, :) < 0 | R(1, :) + h + R(4, :) > len, 1);
  if ~isempty (bad) && (isempty (short) || bad <= short)
    e = E(:, bad);
    error ('qel_core:badFile', ['the tag directory of %s lists a tag of kind %d, type %d and ', ...
           '%d bytes at byte %d, where the tag header gives kind %d, type %d and %d bytes'], ...
           src.name, e(1), e(2), e(3), e(4), R(2, bad), R(3, bad), R(4, bad));
  end
  if ~isempty (short)
    cut = sprintf ('%s ends inside the data of the tag at byte %d', src.name, R(1, short));
    cut_pos = R(1, short);
    D = R(:, 1:short - 1);
  elseif q <= m
    cut = sprintf ('the tag directory of %s lists a tag at byte %d, past the end of the file', ...
                   src.name, P(q));
    cut_pos = P(q);
    D = R;
  else
    D = R;
  end
end

function R = listed_headers (src, P, C)
  % The headers at P (each inside the file), as the walk lists them: rows
  % pos, kind, type, size, next, a block tag's kind.  [] where neither the
  % bytes nor the module are at hand (MATLAB reading a file): the caller
  % walks then.
  h = C.TAG_HEADER;
  n = numel (P);
  R = [];
  if n == 0
    R = zeros (6, 0);
  elseif isempty (src.bytes) && src.fid >= 0
    path = src.name;
    if ~isempty (src.tmp)
      path = src.tmp;
    end
    [R, done] = qel_src_oct_read ('headers', path, P, src.len);
    if ~done
      R = [];
    end
  else
    H = reshape (qel_tag_be_int32 (src.bytes(bsxfun (@plus, P, (1:h)'))), 4, n);
    R = [P; H; nan(1, n)];
    blk = find (is_block_tag (H(1, :), H(3, :), C) & P + h + 4 <= src.len);
    if ~isempty (blk)
      R(6, blk) = qel_tag_be_int32 (src.bytes(bsxfun (@plus, P(blk) + h, (1:4)')));
    end
  end
end

function [D, cut, cut_pos] = walked_dir (src, E, C)
  % The same checks by walking each run of entries that lie one after the
  % other as the chain is walked: the road without the module.
  restore = quiet (); %#ok<NASGU>
  len = src.len;
  h = C.TAG_HEADER;
  m = size (E, 2);
  cut = '';
  cut_pos = -1;
  D = zeros (6, m);
  brk = [find(E(4, 2:end) ~= E(4, 1:end - 1) + h + max (E(3, 1:end - 1), 0)), m];
  k = 1;
  for b = brk
    p = E(4, k);
    w = min (C.WALK_WINDOW_MIN, max (h, E(4, b) + h + max (E(3, b), 0) - p));   % a short run: a short read
    while k <= b
      if p < 0 || p > len - h
        cut = sprintf ('the tag directory of %s lists a tag at byte %d, past the end of the file', ...
                       src.name, p);
        cut_pos = p;
        D = D(:, 1:k - 1);
        return;
      end
      [R, w] = step (src, p, w, C);
      r = min (size (R, 2), b - k + 1);
      R = R(:, 1:r);
      bad = find (any (R(1:4, :) ~= E([4, 1:3], k:k + r - 1), 1), 1);
      if ~isempty (bad)
        e = E(:, k + bad - 1);
        error ('qel_core:badFile', ['the tag directory of %s lists a tag of kind %d, type %d and ', ...
               '%d bytes at byte %d, where the tag header gives kind %d, type %d and %d bytes'], ...
               src.name, e(1), e(2), e(3), e(4), R(2, bad), R(3, bad), R(4, bad));
      end
      last = R(:, end);
      p = last(1) + h + max (last(4), 0);
      if last(4) < 0 || p > len
        cut = sprintf ('%s ends inside the data of the tag at byte %d', src.name, last(1));
        cut_pos = last(1);
        D = [D(:, 1:k - 1), R(:, 1:end - 1)];
        return;
      end
      D(:, k:k + r - 1) = R;
      k = k + r;
    end
  end
end

function R = large_tags (src, pos, h, C)
  % A run of large tags of one size from pos, h the first header: read the
  % headers where such a run would put them, all in one read, and keep them
  % up to the first of another size (which still stands where expected).
  % A negative size (the end of the walk) is a run of one.
  s = h(3);
  if s < 0
    H = h(:);
  else
    k = min (C.WALK_RUN_HEADERS, floor ((src.len - pos - C.TAG_HEADER) / (C.TAG_HEADER + s)) + 1);
    H = reshape (qel_tag_be_int32 (qel_src_headers (src, pos, k, s)), 4, []);
  end
  m = find (H(3, :) ~= s, 1);
  if isempty (m)
    m = size (H, 2);
  end
  at = pos + (0:m - 1) * (C.TAG_HEADER + s);
  R = [at; H(:, 1:m); nan(1, m)];
  % The tag that ends the run is often a block's start or end, right after
  % the data buffers: read the block kind it carries.
  for j = find (is_block_tag (H(1, 1:m), H(3, 1:m), C) & at + C.TAG_HEADER + 4 <= src.len)
    R(6, j) = qel_tag_be_int32 (qel_src_read (src, at(j) + C.TAG_HEADER, 4));
  end
end

function [R, w] = window_tags (src, pos, w, C)
  % The tags of a window of w bytes from pos, listed by the module: those
  % wholly inside it, up to and with the first large one, a negative size
  % or, at the end of the file, one whose data run past it.  w comes back
  % as the size for the next window.
  nw = min (w, src.len - pos);
  win = qel_src_read (src, pos, nw, true);    % may hold a few bytes more
  [wk, wy, ws, wn] = qel_core (C.CMD_TAG_LIST, win, nw);
  ws = double (ws);
  wp = [0, cumsum(ws + C.TAG_HEADER)];
  % The entries listed: every header inside the window (the rest of the
  % module's rows are zeros), up to a negative size.
  cnt = find (wp(1:numel (ws)) + C.TAG_HEADER > nw, 1) - 1;
  if isempty (cnt)
    cnt = numel (ws);
  end
  neg = find (ws(1:cnt) < 0, 1);
  lim = cnt;
  if ~isempty (neg)
    lim = neg - 1;
  end
  keep = find (wp(2:lim + 1) > nw, 1) - 1;
  if isempty (keep)
    keep = lim;
  end
  bigone = find (ws(1:keep) > C.WALK_BIG_TAG, 1);
  if ~isempty (bigone)
    keep = bigone;
  elseif ~isempty (neg) && keep == lim
    keep = neg;
  elseif keep < cnt && nw == src.len - pos
    keep = keep + 1;                          % runs past the end of the file
  end

  R = nan (6, keep);          % row by row: a concatenation with int32 rows is slow
  R(1, :) = pos + wp(1:keep);
  R(2, :) = wk(1:keep);
  R(3, :) = wy(1:keep);
  R(4, :) = ws(1:keep);
  R(5, :) = wn(1:keep);
  blk = find (is_block_tag (R(2, :), R(4, :), C) & wp(2:keep + 1) <= nw);
  if ~isempty (blk)
    R(6, blk) = qel_tag_be_int32 (win(bsxfun (@plus, wp(blk) + C.TAG_HEADER, (1:4)')));
  end

  if ~isempty (bigone)
    w = C.WALK_WINDOW_MIN;
  elseif keep == numel (ws)
    % A full list: fit the window to it.
    w = min (C.WALK_WINDOW_MAX, max (C.WALK_WINDOW_MIN, ceil (1.1 * wp(keep + 1))));
  else
    w = min (C.WALK_WINDOW_MAX, 2 * w);
  end
end

function restore = quiet ()
  % The module's tag list warns of a window's last tag, which is no news
  % to the walks that read windows; the warnings are back on return.
  state = warning ('off', 'qel_core:truncated');
  state2 = warning ('off', 'qel_core:tagListFull');
  restore = onCleanup (@() warning ([state2, state]));
end

function b = is_block_tag (kind, size, C)
  b = (kind == C.FIFF_BLOCK_START | kind == C.FIFF_BLOCK_END) & size >= 4;
end

function W = grow (W, need, done, len)
  % Room for need tags and, at the mean tag length so far, the rest of the
  % file (and a few more, for the end blocks after the data), growing at
  % most eightfold at a time: few copies however many tags there are, and
  % no huge guess from a few small tags.
  cap = size (W, 2);
  guess = need + ceil ((len - done) * need / max (done, 1)) + 64;
  cap = max (need, max (2 * cap, min (guess, 8 * cap)));
  W = [W, zeros(6, cap - size (W, 2))];   % every column is written before use
end
