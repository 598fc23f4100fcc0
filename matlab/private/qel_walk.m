function T = qel_walk (src)
%QEL_WALK  Every tag header of a byte source, walked in bounded windows.
%
%   T = qel_walk (src)
%
%   T.pos, T.kind, T.type, T.size, T.next: 1 x ntags double rows (positions
%   0-based); T.value: for block start and end tags the block kind they
%   carry, NaN for every other tag.  A file that ends inside a tag gives the
%   complete tags before it, and T.cut says where it ends ('' when the last
%   tag ends with the file).
%
%   Runs of small tags are listed by the module's tag walk on a window of
%   the source (window_tags); a run of large tags (data buffers, say) is
%   stepped over from its headers alone (large_tags), so that only headers
%   and small tags are ever read from a file.

  C = qel_codes ();
  len = src.len;
  W = zeros (6, 1024);        % rows: pos, kind, type, size, next, value
  n = 0;
  w = C.WALK_WINDOW_MIN;
  cut = '';

  state = warning ('off', 'qel_core:truncated');
  state2 = warning ('off', 'qel_core:tagListFull');
  restore = onCleanup (@() warning ([state2, state]));

  pos = 0;
  while pos < len
    if len - pos < C.TAG_HEADER
      cut = sprintf ('%s ends inside the header of the tag at byte %d', src.name, pos);
      break;
    end
    h = qel_be_int32 (qel_src_read (src, pos, C.TAG_HEADER));
    if h(3) > C.WALK_BIG_TAG || h(3) < 0
      R = large_tags (src, pos, h, C);
      w = C.WALK_WINDOW_MIN;
    else
      [R, w] = window_tags (src, pos, w, C);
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
      break;
    end
    pos = last(1) + C.TAG_HEADER + last(4);
    if pos > len
      cut = sprintf ('%s ends inside the data of the tag at byte %d', src.name, last(1));
      break;
    end
  end
  clear restore;
  % Only complete tags are listed: not one whose data run past the end, nor
  % one with a negative size (the message names it).
  if ~isempty (cut)
    if n > 0 && (W(4, n) < 0 || W(1, n) + C.TAG_HEADER + W(4, n) > len)
      n = n - 1;
    end
  end

  T.pos = W(1, 1:n); T.kind = W(2, 1:n); T.type = W(3, 1:n); T.size = W(4, 1:n);
  T.next = W(5, 1:n); T.value = W(6, 1:n);
  T.cut = cut;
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
    H = reshape (qel_be_int32 (qel_src_headers (src, pos, k, s)), 4, []);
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
    R(6, j) = qel_be_int32 (qel_src_read (src, at(j) + C.TAG_HEADER, 4));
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
    R(6, blk) = qel_be_int32 (win(bsxfun (@plus, wp(blk) + C.TAG_HEADER, (1:4)')));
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
