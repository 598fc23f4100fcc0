function data = qel_raw_data (R, picks, start, stop, precision)
%QEL_RAW_DATA  Samples [start, stop) of the channels picks of a recording.
%
%   data = qel_raw_data (R, picks, start, stop, precision)
%
%   R is from qel_recording with its raw layout; picks are 1-based channel
%   indices; start and stop count samples from the recording's first
%   sample (stop exclusive, within R.n_times).  data is numel (picks) x
%   (stop - start) of class precision ('double' or 'single'): each sample
%   times range x cal of its channel, as MNE-Python forms it.  Only the
%   buffers that overlap [start, stop) are read; skips read as zeros.

  info = R.info;
  nchan = info.nchan;
  all_rows = isequal (picks, 1:nchan);
  % Calibration per channel: range x cal, as MNE-Python forms it.
  cal = reshape ([info.chs(picks).range] .* [info.chs(picks).cal], [], 1);

  qel_prime_heap ();
  try
    data = zeros (numel (picks), stop - start, precision);
  catch
    % A long data skip can stand for more zeros than memory holds.
    bytes = numel (picks) * (stop - start) * (8 - 4 * strcmp (precision, 'single'));
    error ('qel_core:outOfMemory', '%d channels x %d samples of %s (%.3g GB) cannot be allocated', ...
           numel (picks), stop - start, precision, bytes / 1e9);
  end
  single_out = strcmp (precision, 'single');
  % A few channels (the stim channels, say) are taken byte by byte from
  % each buffer and decoded alone, not decoded whole and then picked.
  few = numel (picks) * 8 <= nchan;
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
    runs = qel_buffer_runs (use, L, limit);
    for r = 1:numel (runs) - 1
      run = use(runs(r):runs(r + 1) - 1);
      if few
        blk = decode_rows (P, L, run, nchan, picks);
      else
        blk = qel_decode_buffers (P, L, run, nchan);
      end
      s0 = b0(run(1));
      a = max (start - s0, 0);
      b = min (stop - s0, size (blk, 2));
      dst = s0 + a - start + 1:s0 + b - start;
      if all_rows || few
        v = blk(:, a + 1:b) .* cal;
      else
        v = blk(picks, a + 1:b) .* cal;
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

function blk = decode_rows (P, L, run, nchan, picks)
  % The samples of the channels picks only, numel (picks) x samples: their
  % bytes gathered from each buffer of the run and decoded in one call.
  C = qel_codes ();
  V = qel_span (P.src, P.T, L.tag(run(1)), L.tag(run(end)));
  list = L.pos(run) - V.off;
  n = L.nsamp(run(1));
  p = numel (picks);
  type = L.type(run(1));
  [w, ~, be_run] = qel_sample_type (type);
  if be_run == 0 && type ~= C.FIFFT_DOUBLE
    unsupported (P, L, run);
  end
  % Byte offsets in a buffer's data: sample s (from 0) of channel c starts
  % at (s nchan + c - 1) w; channels vary fastest, as in the result.
  at = bsxfun (@plus, (picks(:) - 1) * w, (0:n - 1) * nchan * w);
  at = bsxfun (@plus, (0:w - 1)', at(:)');
  g = V.B(bsxfun (@plus, at(:), list + C.TAG_HEADER + 1));
  m = p * n * numel (run);
  if be_run > 0
    x = qel_core (be_run, g, m);
  else
    x = qel_be_double (g);
  end
  blk = reshape (double (x), p, n * numel (run));
end

function unsupported (P, L, run)
  error ('qel_core:unsupported', 'data buffers of type %d (at byte %d of %s) are not read', ...
         L.type(run(1)), L.pos(run(1)), P.src.name);
end
