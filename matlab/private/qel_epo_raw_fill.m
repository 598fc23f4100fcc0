function data = qel_epo_raw_fill (R, picks, starts, ntimes, cmd)
%QEL_EPO_RAW_FILL  Epochs cut from a recording, filled in place.
%
%   data = qel_epo_raw_fill (R, picks, starts, ntimes, cmd): R from
%   qel_recording with its raw layout, picks 1-based channel indices,
%   starts the first sample of each epoch counted from the recording's
%   first sample (each epoch within [0, R.n_times)).  data is
%   numel (picks) x ntimes x numel (starts), double: each sample times
%   range x cal of its channel, as qel_raw_data forms it.
%
%   The result is allocated once.  Of a large buffer only the stretches
%   that epochs cover are read; small buffers are read in runs of a few
%   MB.  Each stretch is read and decoded once however many epochs it
%   serves (epochs may overlap); skips read as zeros.

  info = R.info;
  nchan = info.nchan;
  all_rows = isequal (picks, 1:nchan);
  cal = reshape ([info.chs(picks).range] .* [info.chs(picks).cal], [], 1);
  ng = numel (starts);
  prime_heap ();
  try
    data = zeros (numel (picks), ntimes, ng);
  catch
    error ('qel_core:outOfMemory', '%s: %d epochs of %d channels x %d samples (%.3g GB) cannot be allocated', ...
           cmd, ng, numel (picks), ntimes, numel (picks) * ntimes * ng * 8 / 1e9);
  end
  if ng == 0 || ntimes == 0
    return;
  end
  [ss, ord] = sort (reshape (starts, 1, []));
  se = ss + ntimes;
  % The union of the epochs' spans, as disjoint sorted intervals.
  brk = [true, ss(2:end) >= se(1:end - 1)];
  u0 = ss(brk);
  last = [find(brk(2:end)), ng];
  u1 = se(last);

  lo = 1;            % first epoch (in start order) that may still overlap
  offset = 0;
  for j = 1:numel (R.parts)
    P = R.parts(j);
    L = P.L;
    b0 = offset + L.bounds(1:end - 1);
    b1 = offset + L.bounds(2:end);
    % Entries that overlap the union: the last interval starting before an
    % entry's end must end after its start.
    [~, last_u] = histc (b1 - 1, [u0, Inf]);
    ok = last_u > 0;
    ok(ok) = u1(last_u(ok)) > b0(ok);
    use = find (ok & L.pos >= 0 & L.nsamp > 0);
    runs = run_starts (use, L, nchan);
    for r = 1:numel (runs) - 1
      run = use(runs(r):runs(r + 1) - 1);
      if numel (run) == 1
        % One buffer: only the stretches the epochs cover are read.
        e = run;
        k = last_u(e);
        while k > 1 && u1(k - 1) > b0(e)
          k = k - 1;
        end
        pieces = zeros (0, 2);
        while k <= numel (u0) && u0(k) < b1(e)
          pieces(end + 1, :) = [max(b0(e), u0(k)), min(b1(e), u1(k))];
          k = k + 1;
        end
      else
        pieces = [b0(run(1)), b1(run(end))];
      end
      for q = 1:size (pieces, 1)
        r0 = pieces(q, 1);
        r1 = pieces(q, 2);
        if numel (run) == 1
          blk = decode_span (P, L, run, r0 - b0(run), r1 - b0(run), nchan, cmd);
        else
          blk = decode_run (P, L, run, nchan, cmd);
        end
        while lo <= ng && se(lo) <= r0
          lo = lo + 1;
        end
        i = lo;
        while i <= ng && ss(i) < r1
          a = max (r0, ss(i));
          b = min (r1, se(i));
          if b > a
            dst = a - ss(i) + 1:b - ss(i);
            if a == r0 && b == r1 && all_rows
              data(:, dst, ord(i)) = blk .* cal;
            elseif all_rows
              data(:, dst, ord(i)) = blk(:, a - r0 + 1:b - r0) .* cal;
            else
              data(:, dst, ord(i)) = blk(picks, a - r0 + 1:b - r0) .* cal;
            end
          end
          i = i + 1;
        end
      end
    end
    offset = offset + L.bounds(end);
  end
end

function starts = run_starts (use, L, nchan)
  % Runs of consecutive entries of one type and size, cut to about 512 K
  % values each, so that a run's samples stay in cache while epochs are
  % copied out of them.
  if isempty (use)
    starts = 1;
    return;
  end
  ty = L.type(use);
  sz = L.size(use);
  cut = [true, diff(use) ~= 1 | diff(ty) ~= 0 | diff(sz) ~= 0];
  seg = cumsum (cut);
  first = find (cut);
  within = (1:numel (use)) - first(seg);
  limit = max (1, floor (524288 ./ max (1, L.nsamp(use) * nchan)));
  cut = cut | mod (within, limit) == 0;
  starts = [find(cut), numel(use) + 1];
end

function [code, w, prec] = payload_code (L, e, P, cmd)
  % The payload command that decodes a buffer's samples to double, and
  % fread's name for them.
  switch L.type(e)
    case {2, 16}
      code = 19; w = 2; prec = 'int16=>double';
    case 3
      code = 17; w = 4; prec = 'int32=>double';
    case 4
      code = 18; w = 4; prec = 'float32=>double';
    otherwise
      error ('qel_core:unsupported', '%s: data buffers of type %d (at byte %d of %s) are not read', ...
             cmd, L.type(e), L.pos(e), P.src.name);
  end
end

function blk = decode_run (P, L, run, nchan, cmd)
  % The samples of the buffers run (entries of L), nchan x samples, double
  % as stored (not calibrated).
  [code, ~] = payload_code (L, run(1), P, cmd);
  [Bs, off] = qel_span (P.src, P.T, L.tag(run(1)), L.tag(run(end)));
  D = qel_core (code, Bs, L.pos(run) - off);
  n = L.nsamp(run(1));
  if size (D, 1) ~= n * nchan
    D = D(1:n * nchan, :);                 % bytes after the last whole sample
  end
  blk = reshape (D, nchan, n * numel (run));
end

function blk = decode_span (P, L, e, a, b, nchan, cmd)
  % Samples a to b - 1 (from the buffer's first) of buffer e, nchan x
  % (b - a), double as stored: their bytes alone are read and decoded in
  % one call, through a tag header written over the 16 bytes before them
  % (the buffer's own header, or samples not needed).
  [code, w, prec] = payload_code (L, e, P, cmd);
  nb = (b - a) * nchan * w;
  p = L.pos(e) + 16 + a * nchan * w;      % first byte of the samples
  src = P.src;
  if isempty (src.bytes) && src.fid >= 0
    % From a file, fread decodes and widens the big-endian samples.
    fseek (src.fid, p, 'bof');
    blk = fread (src.fid, [nchan, b - a], prec, 0, 'ieee-be');
    if numel (blk) ~= nchan * (b - a)
      error ('qel_core:truncated', '%s: %s ends inside the data buffer at byte %d', cmd, src.name, L.pos(e));
    end
    return;
  else
    B = src.bytes(p - 15:p + nb);
  end
  B(1:16) = header (L.type(e), nb);
  blk = reshape (qel_core (code, B, 0), nchan, b - a);
end

function h = header (type, nb)
  % kind 300, the buffer's type, size nb, next 0: big-endian int32s.
  v = [300, type, nb, 0];
  h = uint8 (mod (floor (bsxfun (@rdivide, v, [16777216; 65536; 256; 1])), 256));
  h = reshape (h, 1, 16);
end

function prime_heap ()
  % As in qel_raw_data: one freed 16 MB block raises glibc's mmap threshold,
  % so that the runs' temporaries are reused, not faulted in afresh.
  persistent primed
  if isempty (primed)
    block = zeros (1, 2097152);
    clear block;
    primed = true;
  end
end
