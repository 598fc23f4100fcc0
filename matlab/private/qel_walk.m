function T = qel_walk (src, caller)
%QEL_WALK  Every tag header of a byte source, walked in bounded windows.
%
%   T = qel_walk (src, caller)
%
%   T.pos, T.kind, T.type, T.size, T.next: 1 x ntags double rows (positions
%   0-based); T.value: for block start and end tags (104, 105) the block kind
%   they carry, NaN for every other tag.  A file that ends inside a tag
%   gives the complete tags before it, and T.cut says where it ends ('' when
%   the last tag ends with the file).
%
%   Runs of small tags are listed by qel_core(7) on a window of the source;
%   a large tag (a data buffer, say) is stepped over from its header alone,
%   so that only headers and small tags are ever read from a file.

  big = 65536;                % tags above this are stepped over
  wmin = 2 * big;
  wmax = 4194304;
  w = wmin;
  len = src.len;

  cap = 1024;
  P = zeros (1, cap); K = P; Y = P; S = P; N = P; V = nan (1, cap);
  n = 0;
  warnmsg = '';               % why the walk ended early, if it did

  state = warning ('off', 'qel_core:truncated');
  state2 = warning ('off', 'qel_core:tagListFull');
  restore = onCleanup (@() warning ([state2, state]));

  pos = 0;
  while pos < len
    if len - pos < 16
      warnmsg = sprintf ('%s: %s ends inside the header of the tag at byte %d', caller, src.name, pos);
      break;
    end
    h = qel_be_int32 (qel_src_read (src, pos, 16));
    if h(3) > big || h(3) < 0
      % Large tags (data buffers, say) or the negative size that ends a
      % walk.  Large tags mostly come in runs of one size: read the headers
      % where such a run would put them, all in one read, and keep them up
      % to the first of another size (which still stands where expected).
      s = h(3);
      if s < 0
        H = h(:);
      else
        k = min (4096, floor ((len - pos - 16) / (16 + s)) + 1);
        H = reshape (qel_be_int32 (qel_src_headers (src, pos, k, s)), 4, []);
      end
      m = find (H(3, :) ~= s, 1);
      if isempty (m)
        m = size (H, 2);
      end
      at = pos + (0:m - 1) * (16 + s);
      [P, K, Y, S, N, V, cap] = grow (P, K, Y, S, N, V, cap, n + m, at(end), len);
      P(n + 1:n + m) = at; K(n + 1:n + m) = H(1, 1:m); Y(n + 1:n + m) = H(2, 1:m);
      S(n + 1:n + m) = H(3, 1:m); N(n + 1:n + m) = H(4, 1:m);
      % The tag that ends the run is often a block's start or end, right
      % after the data buffers: read the block kind it carries.
      for j = find ((H(1, 1:m) == 104 | H(1, 1:m) == 105) & H(3, 1:m) >= 4 & at + 20 <= len)
        V(n + j) = qel_be_int32 (qel_src_read (src, at(j) + 16, 4));
      end
      n = n + m;
      if S(n) < 0
        warnmsg = sprintf ('%s: the tag at byte %d of %s has a negative size (%d)', caller, P(n), src.name, S(n));
        break;
      end
      pos = P(n) + 16 + S(n);
      if pos > len
        warnmsg = sprintf ('%s: %s ends inside the data of the tag at byte %d', caller, src.name, P(n));
        break;
      end
      w = wmin;
      continue;
    end

    nw = min (w, len - pos);
    win = qel_src_read (src, pos, nw, true);    % may hold a few bytes more
    [wk, wy, ws, wn] = qel_core (7, win, nw);
    ws = double (ws);
    wp = [0, cumsum(ws + 16)];
    % The entries the walk listed: every header inside the window, up to a
    % negative size.
    cnt = find (wp(1:numel (ws)) + 16 > nw, 1) - 1;
    if isempty (cnt)
      cnt = numel (ws);
    end
    neg = find (ws(1:cnt) < 0, 1);
    lim = cnt;
    if ~isempty (neg)
      lim = neg - 1;
    end
    % Keep the tags that lie wholly inside the window; stop after a large one.
    keep = find (wp(2:lim + 1) > nw, 1) - 1;
    if isempty (keep)
      keep = lim;
    end
    bigone = find (ws(1:keep) > big, 1);
    if ~isempty (bigone)
      keep = bigone;
      stop_reason = 'big';
    elseif ~isempty (neg) && keep == lim
      keep = neg;
      stop_reason = 'negative';
    elseif keep < cnt && nw == len - pos
      % The next listed tag runs past the end of the file.
      keep = keep + 1;
      stop_reason = 'end';
    else
      stop_reason = 'window';
    end

    idx = n + 1:n + keep;
    [P, K, Y, S, N, V, cap] = grow (P, K, Y, S, N, V, cap, n + keep, pos + wp(keep + 1), len);
    P(idx) = pos + wp(1:keep);
    K(idx) = double (wk(1:keep));
    Y(idx) = double (wy(1:keep));
    S(idx) = ws(1:keep);
    N(idx) = double (wn(1:keep));
    blk = find ((K(idx) == 104 | K(idx) == 105) & S(idx) >= 4 & wp(2:keep + 1) <= nw);
    if ~isempty (blk)
      at = wp(blk) + 16;
      V(n + blk) = qel_be_int32 (win(bsxfun (@plus, at, (1:4)')));  % reshaped to 4 x n inside
    end
    n = n + keep;

    if strcmp (stop_reason, 'negative')
      warnmsg = sprintf ('%s: the tag at byte %d of %s has a negative size (%d)', caller, P(n), src.name, S(n));
      break;
    elseif strcmp (stop_reason, 'end')
      warnmsg = sprintf ('%s: %s ends inside the data of the tag at byte %d', caller, src.name, P(n));
      break;
    end
    pos = pos + wp(keep + 1);
    if strcmp (stop_reason, 'big')
      w = wmin;
    elseif keep == numel (ws)
      w = min (wmax, max (wmin, ceil (1.1 * wp(keep + 1))));   % a full list: fit the window to it
    else
      w = min (wmax, 2 * w);
    end
  end
  clear restore;
  % Only complete tags are listed: not one whose data run past the end, nor
  % one with a negative size (the message above names it).
  if n > 0 && (S(n) < 0 || P(n) + 16 + S(n) > len)
    n = n - 1;
  end

  T.pos = P(1:n); T.kind = K(1:n); T.type = Y(1:n); T.size = S(1:n); T.next = N(1:n);
  T.value = V(1:n);
  T.cut = warnmsg;
end

function [P, K, Y, S, N, V, cap] = grow (P, K, Y, S, N, V, cap, need, done, len)
  % Room for need tags and, at the mean tag length so far, the rest of the
  % file, growing at most eightfold at a time: few copies however many
  % tags there are, and no huge guess from a few small tags.
  if need <= cap
    return;
  end
  guess = need + ceil ((len - done) * need / max (done, 1));
  cap = max (need, max (2 * cap, min (guess, 8 * cap)));
  extra = cap - numel (P);
  P = [P, zeros(1, extra)]; K = [K, zeros(1, extra)]; Y = [Y, zeros(1, extra)];
  S = [S, zeros(1, extra)]; N = [N, zeros(1, extra)]; V = [V, nan(1, extra)];
end
