function data = qel_raw_data (R, picks, start, stop, precision)
%QEL_RAW_DATA  Samples [start, stop) of the channels picks of a recording.
%
%   data = qel_raw_data (R, picks, start, stop, precision)
%
%   R is from qel_raw_open with its raw layout, or qel_raw_source (a raw
%   struct's rows, as they are); picks are 1-based channel indices; start and stop count samples from the recording's first
%   sample (stop exclusive, within R.n_times).  data is numel (picks) x
%   (stop - start) of class precision ('double' or 'single'): each sample
%   times range x cal of its channel, as MNE-Python forms it.  Only the
%   buffers that overlap [start, stop) are read; skips read as zeros.

  if isfield (R, 'mem')
    % A raw struct (qel_raw_source): its rows, as they are in memory.
    data = R.mem.data(picks, start + 1:stop);
    if ~isa (data, precision)
      data = cast (data, precision);
    end
    return;
  end
  C = qel_tag_codes ();
  info = R.info;
  nchan = info.nchan;
  all_rows = isequal (picks, 1:nchan);
  % Calibration per channel: range x cal, as MNE-Python forms it.
  cal = reshape ([info.chs(picks).range] .* [info.chs(picks).cal], [], 1);

  [data, done] = qel_raw_pieces (R, picks, start, stop, precision, cal);
  if done
    return;
  end
  single_out = strcmp (precision, 'single');
  % A few channels (the stim channels, say) are taken byte by byte from
  % each buffer and decoded alone, not decoded whole and then picked.
  few = numel (picks) * 8 <= nchan;
  if all_rows && ~single_out && ~few && stop > start
    data = one_run (R, start, stop, cal, nchan, C);
    if ~isempty (data)
      return;
    end
  end
  data = qel_src_alloc ([numel(picks), stop - start], {'channels', 'samples'}, precision);
  offset = 0;                 % samples of the parts before this one
  for j = 1:numel (R.parts)
    P = R.parts(j);
    L = P.L;
    b0 = offset + L.bounds(1:end - 1);
    b1 = offset + L.bounds(2:end);
    use = find (b1 > start & b0 < stop & L.pos >= 0 & L.nsamp > 0);
    % Runs of about 2 MB of doubles each, so that decoding, calibrating and
    % storing a run happen in cache (a typical buffer is a run of its own),
    % while many small buffers still go to the module in few calls; when
    % only a few channels are decoded, runs of up to 4 MB of file bytes.
    if few
      limit = max (1, floor (4194304 ./ max (1, L.size(use))));
    else
      limit = max (1, floor (262144 ./ max (1, L.nsamp(use) * nchan)));
    end
    runs = qel_raw_buffer_runs (use, L, limit);
    for r = 1:numel (runs) - 1
      run = use(runs(r):runs(r + 1) - 1);
      s0 = b0(run(1));
      a = max (start - s0, 0);
      b = min (stop - s0, sum (L.nsamp(run)));
      dst = s0 + a - start + 1:s0 + b - start;
      if few
        blk = decode_rows (P, L, run, nchan, picks);
        v = blk(:, a + 1:b) .* cal;
      elseif numel (run) == 1
        % One buffer: just the samples [a, b) of it, decoded straight to
        % double, times cal into the result (the plain road's one pass).
        e = run(1);
        w = qel_tag_sample_type (L.type(e));
        blk = qel_src_samples (P.src, L.pos(e) + C.TAG_HEADER + a * nchan * w, L.type(e), [nchan, b - a]);
        if all_rows
          v = blk .* cal;
        else
          v = blk(picks, :) .* cal;
        end
      else
        blk = qel_raw_decode_buffers (P, L, run, nchan);
        if all_rows
          v = blk(:, a + 1:b) .* cal;
        else
          v = blk(picks, a + 1:b) .* cal;
        end
      end
      if single_out
        data(:, dst) = single (v);
      else
        data(:, dst) = v;
      end
    end
    offset = offset + L.bounds(end);
  end
end

function data = one_run (R, start, stop, cal, nchan, C)
  % [start, stop) from the first sample of a run of adjacent buffers of one
  % type and length (the last may be shorter), all channels: read in one
  % call as the result itself, then calibrated in place, a slice at a time
  % (no array of zeros first, no block of each buffer to copy in).  [] for
  % any other layout, or when memory does not hold the result.
  data = [];
  e = [];
  offset = 0;
  for j = 1:numel (R.parts)
    L = R.parts(j).L;
    b0 = offset + L.bounds(1:end - 1);
    e = find (b0 == start, 1);
    if ~isempty (e)
      break;
    end
    offset = offset + L.bounds(end);
  end
  if isempty (e) || offset + L.bounds(end) < stop
    return;
  end
  b1 = offset + L.bounds(2:end);
  f = find (b1 >= stop, 1);
  run = e:f;
  w = qel_tag_sample_type (L.type(e));
  S = L.size(e);
  if any (L.pos(run) < 0) || any (L.type(run) ~= L.type(e)) || any (L.size(run(1:end - 1)) ~= S) ...
     || L.size(run(end)) > S ...
     || any (L.size(run) ~= L.nsamp(run) * nchan * w) || any (diff (L.pos(run)) ~= C.TAG_HEADER + S) ...
     || L.nsamp(e) == 0
    return;
  end
  qel_src_prime_heap ();
  try
    data = qel_src_samples (R.parts(j).src, L.pos(e) + C.TAG_HEADER, L.type(e), [nchan, stop - start], ...
                            [nchan * L.nsamp(e), C.TAG_HEADER]);
  catch err
    if strncmp (err.identifier, 'qel_core:', 9)
      rethrow (err);
    end
    data = [];        % out of memory: the road that allocates first says so
    return;
  end
  step = max (1, floor (262144 / nchan));
  for c = 1:step:stop - start
    cols = c:min (c + step - 1, stop - start);
    data(:, cols) = data(:, cols) .* cal;
  end
end

function blk = decode_rows (P, L, run, nchan, picks)
  % The samples of the channels picks only, numel (picks) x samples: their
  % bytes gathered from each buffer of the run and decoded in one call.
  persistent hd                       % the last header made, and its type and size
  C = qel_tag_codes ();
  type = L.type(run(1));
  w = qel_src_samples (P.src, L.pos(run(1)) + C.TAG_HEADER, type);      % a type that is read
  V = qel_src_span (P.src, P.T, L.tag(run(1)), L.tag(run(end)));
  list = L.pos(run) - V.off;
  n = L.nsamp(run(1));
  p = numel (picks);
  % Byte offsets in a buffer's data: sample s (from 0) of channel c starts
  % at (s nchan + c - 1) w; channels vary fastest, as in the result.
  at = bsxfun (@plus, (picks(:) - 1) * w, (0:n - 1) * nchan * w);
  at = bsxfun (@plus, (0:w - 1)', at(:)');
  % The gathered bytes behind a header of their own, handed over as the
  % data of the run's first buffer: decoded in place.
  nb = numel (at) * numel (run);
  if isempty (hd) || hd.type ~= type || hd.nb ~= nb
    hd = struct ('type', type, 'nb', nb, 'bytes', qel_tag_header (C.FIFF_DATA_BUFFER, type, nb));
  end
  V.B = [hd.bytes, reshape(V.B(bsxfun(@plus, at(:), list + C.TAG_HEADER + 1)), 1, [])];
  V.off = L.pos(run(1));
  blk = qel_src_samples (V, L.pos(run(1)) + C.TAG_HEADER, type, [p, n * numel(run)]);
end
