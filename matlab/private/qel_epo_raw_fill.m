function data = qel_epo_raw_fill (R, picks, starts, ntimes)
%QEL_EPO_RAW_FILL  Epochs cut from a recording, filled in place.
%
%   data = qel_epo_raw_fill (R, picks, starts, ntimes): R from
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

  C = qel_codes ();
  info = R.info;
  nchan = info.nchan;
  all_rows = isequal (picks, 1:nchan);
  cal = reshape ([info.chs(picks).range] .* [info.chs(picks).cal], [], 1);
  ng = numel (starts);
  qel_prime_heap ();
  try
    data = zeros (numel (picks), ntimes, ng);
  catch
    error ('qel_core:outOfMemory', '%d epochs of %d channels x %d samples (%.3g GB) cannot be allocated', ...
           ng, numel (picks), ntimes, numel (picks) * ntimes * ng * 8 / 1e9);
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
    from_file = isempty (P.src.bytes) && P.src.fid >= 0;
    b0 = offset + L.bounds(1:end - 1);
    b1 = offset + L.bounds(2:end);
    % Entries that overlap the union: the last interval starting before an
    % entry's end must end after its start.
    [~, last_u] = histc (b1 - 1, [u0, Inf]);
    ok = last_u > 0;
    ok(ok) = u1(last_u(ok)) > b0(ok);
    use = find (ok & L.pos >= 0 & L.nsamp > 0);
    [R0, R1, E, EL, one] = pieces_of (use, L, nchan, b0, b1, u0, u1, last_u);
    [w, prec] = sample_types (L, use, P);
    for q = 1:numel (R0)
      r0 = R0(q);
      r1 = R1(q);
      e = E(q);
      if ~one(q)
        blk = qel_decode_buffers (P, L, e:EL(q), nchan);
      elseif from_file
        % From a file, fread decodes and widens the big-endian samples of
        % just the stretch the epochs cover.
        fseek (P.src.fid, L.pos(e) + C.TAG_HEADER + (r0 - b0(e)) * nchan * w(e), 'bof');
        blk = fread (P.src.fid, [nchan, r1 - r0], prec{e}, 0, 'ieee-be');
        if numel (blk) ~= nchan * (r1 - r0)
          error ('qel_core:pastEnd', '%s ends inside the data buffer at byte %d', P.src.name, L.pos(e));
        end
      else
        blk = decode_span (P, L, e, r0 - b0(e), r1 - b0(e), nchan, w);
      end
      while lo < ng && se(lo) <= r0
        lo = lo + 1;
      end
      i = lo;
      while i <= ng && ss(i) < r1
        a = max (r0, ss(i));
        b = min (r1, se(i));
        if a == r0 && b == r1 && all_rows
          data(:, a - ss(i) + 1:b - ss(i), ord(i)) = blk .* cal;
        elseif all_rows
          data(:, a - ss(i) + 1:b - ss(i), ord(i)) = blk(:, a - r0 + 1:b - r0) .* cal;
        else
          data(:, a - ss(i) + 1:b - ss(i), ord(i)) = blk(picks, a - r0 + 1:b - r0) .* cal;
        end
        i = i + 1;
      end
    end
    offset = offset + L.bounds(end);
  end
end

function [R0, R1, E, EL, one] = pieces_of (use, L, nchan, b0, b1, u0, u1, last_u)
  % The stretches to decode, in sample order: R0, R1 their bounds (from
  % the recording's first sample), E and EL their first and last buffer.
  % A large buffer (one true; E == EL) gives one stretch per interval of
  % the union it meets, just that overlap; a run of small buffers gives
  % one stretch, the whole run.
  % Runs of about 512 K values, so that a run's samples stay in cache
  % while epochs are copied out of them.
  starts = qel_buffer_runs (use, L, max (1, floor (524288 ./ max (1, L.nsamp(use) * nchan))));
  nr = numel (starts) - 1;
  first = use(starts(1:nr));
  lastb = use(starts(2:end) - 1);
  single_run = first == lastb;
  % A large buffer meets the union intervals kf..kl.
  [~, below] = histc (b0(first), [u1, Inf]);
  kf = below + 1;
  kl = last_u(first);
  cnt = ones (1, nr);
  cnt(single_run) = kl(single_run) - kf(single_run) + 1;
  idx = repelem_runs (cnt);                   % the run of each stretch
  before = [0, cumsum(cnt(1:end - 1))];
  k = kf(idx) + (1:numel (idx)) - before(idx) - 1;
  one = single_run(idx);
  E = first(idx);
  EL = lastb(idx);
  R0 = b0(E);
  R1 = b1(EL);
  R0(one) = max (R0(one), u0(k(one)));
  R1(one) = min (R1(one), u1(k(one)));
end

function [w, prec] = sample_types (L, use, P)
  % Bytes per sample and fread's name for the samples of each entry, of
  % the types the module decodes to double (others are not read).
  C = qel_codes ();
  w = zeros (size (L.type));
  prec = cell (size (L.type));
  t = L.type;
  for ty = unique (t(:)).'
    [tw, to_double] = qel_sample_type (ty);
    switch to_double
      case C.CMD_INT16
        name = 'int16=>double';
      case C.CMD_INT32
        name = 'int32=>double';
      case C.CMD_FLOAT
        name = 'float32=>double';
      otherwise
        if ty ~= C.FIFFT_DOUBLE
          continue;
        end
        name = 'float64=>double';
    end
    w(t == ty) = tw;
    prec(t == ty) = {name};
  end
  bad = use(find (w(use) == 0, 1));
  if ~isempty (bad)
    error ('qel_core:unsupported', 'data buffers of type %d (at byte %d of %s) are not read', ...
           t(bad), L.pos(bad), P.src.name);
  end
end

function idx = repelem_runs (cnt)
  % [1 1 2 3 3 3] for cnt [2 1 3] (repelem, which older hosts lack).
  idx = zeros (1, sum (cnt));
  if isempty (idx)
    return;
  end
  mark = [1, cumsum(cnt(1:end - 1)) + 1];
  mark = mark(cnt > 0);
  idx(mark) = 1;
  idx = cumsum (idx);
  keep = find (cnt > 0);
  idx = keep(idx);
end

function blk = decode_span (P, L, e, a, b, nchan, w)
  % Samples a to b - 1 (from the buffer's first) of buffer e of bytes in
  % memory, nchan x (b - a), double as stored: decoded in one call through
  % a tag header written over the 16 bytes before them (the buffer's own
  % header, or samples not needed); doubles in the reader.
  C = qel_codes ();
  nb = (b - a) * nchan * w(e);
  p = L.pos(e) + C.TAG_HEADER + a * nchan * w(e);      % first byte of the samples
  if L.type(e) == C.FIFFT_DOUBLE
    blk = reshape (qel_be_double (P.src.bytes(p + 1:p + nb)), nchan, b - a);
    return;
  end
  [~, to_double] = qel_sample_type (L.type(e));
  B = P.src.bytes(p - C.TAG_HEADER + 1:p + nb);
  B(1:C.TAG_HEADER) = qel_tag_header (C.FIFF_DATA_BUFFER, L.type(e), nb);
  blk = reshape (qel_core (to_double, B, 0), nchan, b - a);
end
