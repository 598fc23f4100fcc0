function raw = qel_read_raw (F, varargin)
%QEL_READ_RAW  Read the raw data of a FIFF recording in SI units.
%
%   raw = qel_read_raw (F)
%   raw = qel_read_raw (F, 'start', s, 'stop', e, 'picks', P, 'precision', 'single')
%
%   F is a file name (.fif, or .fif.gz) or the bytes of a FIFF file as a
%   uint8 vector.  A split recording (run_raw.fif, run_raw-1.fif, ...) is
%   read whole from its first part, following each part's reference to the
%   next one.  raw has the fields
%
%     data      channels x samples, in T (magnetometers), T/m (gradiometers),
%               V (EEG) and so on: each sample times range x cal of its
%               channel, exactly as MNE-Python's get_data gives it
%     times     1 x samples, seconds from the recording's first sample
%     ch_names  1 x channels cell, the names of the rows of data
%     info      the measurement info (see qel_read_info)
%
%   Options (name-value pairs):
%     'start'     first sample to read, counted from the first sample of the
%                 recording (0, the default, is its first sample)
%     'stop'      the sample after the last one to read (default: the end);
%                 a stop past the end reads to the end
%     'picks'     channels, as 1-based indices or a cell of names (default:
%                 all, in file order)
%     'precision' 'double' (default) or 'single', which halves the memory
%                 of data (the same values rounded to single)
%
%   Skipped stretches of the acquisition (data-skip tags) read as zeros.
%   Given a file name, only the data buffers that overlap [start, stop) are
%   read from disk.
%
%   Example:
%     raw = qel_read_raw ('run01_raw.fif', 'start', 1000, 'stop', 2000, ...
%                         'picks', {'MEG 0113', 'EEG 001'});
%     plot (raw.times, raw.data);
%
%   See also QEL_READ_INFO, QEL_READ_EVOKED, QEL_TAGS.

  cmd = 'qel_read_raw';
  if nargin < 1
    error ('qel_core:badArgument', 'qel_read_raw: usage: raw = qel_read_raw (F, name, value, ...)');
  end
  opt = struct ('start', 0, 'stop', [], 'picks', [], 'precision', 'double');
  opt = qel_options (opt, varargin, cmd);
  if ~ischar (opt.precision) || ~any (strcmp (opt.precision, {'double', 'single'}))
    error ('qel_core:badArgument', '%s: precision must be ''double'' or ''single''', cmd);
  end

  R = qel_recording (F, cmd, 1);
  closer = onCleanup (@() qel_close_recording (R));
  info = R.info;
  nchan = info.nchan;

  start = whole_number (opt.start, 'start', cmd);
  if isempty (opt.stop)
    stop = R.n_times;
  else
    stop = min (whole_number (opt.stop, 'stop', cmd), R.n_times);
  end
  if start > stop
    error ('qel_core:badArgument', '%s: start (%d) is after stop (%d); the recording has %d samples', ...
           cmd, start, stop, R.n_times);
  end
  picks = qel_picks (opt.picks, info.ch_names, cmd);
  all_rows = isempty (opt.picks);

  % Calibration per channel: range x cal, as MNE-Python forms it.
  cal = reshape ([info.chs(picks).range] .* [info.chs(picks).cal], [], 1);

  prime_heap ();
  data = zeros (numel (picks), stop - start, opt.precision);
  single_out = strcmp (opt.precision, 'single');
  offset = 0;                 % samples of the parts before this one
  for j = 1:numel (R.parts)
    P = R.parts(j);
    L = P.L;
    b0 = offset + L.bounds(1:end - 1);
    b1 = offset + L.bounds(2:end);
    use = find (b1 > start & b0 < stop & L.pos >= 0 & L.nsamp > 0);
    runs = qel_runs (use, L, nchan);
    for r = 1:numel (runs) - 1
      run = use(runs(r):runs(r + 1) - 1);
      blk = decode_run (P, L, run, nchan, cmd);
      s0 = b0(run(1));
      a = max (start - s0, 0);
      b = min (stop - s0, size (blk, 2));
      dst = s0 + a - start + 1:s0 + b - start;
      if all_rows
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

  raw.data = data;
  raw.times = (start:stop - 1) / info.sfreq;
  raw.ch_names = info.ch_names(picks);
  raw.info = info;
end

function prime_heap ()
  % glibc's malloc serves blocks above its mmap threshold (128 KB at start)
  % with fresh pages, each costing a page fault at first touch, and raises
  % the threshold to the size of such a block when one is freed (up to
  % 32 MB).  Freeing one 16 MB block, once per session, lets the decode's
  % temporaries of a few MB come from the heap and be reused, not faulted in
  % afresh for every buffer: a whole 60 s, 306-channel read runs about 1.5x
  % faster.  Elsewhere this is a harmless allocation.
  persistent primed
  if isempty (primed)
    block = zeros (1, 2097152);
    clear block;
    primed = true;
  end
end

function starts = qel_runs (use, L, nchan)
  % Where runs of buffers start: consecutive entries of one type and size,
  % cut to about 2 MB of doubles each, so that decoding, calibrating and
  % storing a run happen in cache (a typical buffer is a run of its own),
  % while many small buffers still go to the module in few calls.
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
  limit = max (1, floor (262144 ./ max (1, L.nsamp(use) * nchan)));
  cut = cut | mod (within, limit) == 0;
  starts = [find(cut), numel(use) + 1];
end

function blk = decode_run (P, L, run, nchan, cmd)
  % The samples of the buffers run (entries of L), nchan x samples.
  pos = L.pos(run);
  [Bs, off] = qel_span (P.src, P.T, L.tag(run(1)), L.tag(run(end)));
  list = pos - off;
  n = L.nsamp(run(1));
  switch L.type(run(1))
    case {2, 16}
      D = qel_core (19, Bs, list);
    case 3
      D = qel_core (17, Bs, list);
    case 4
      D = qel_core (18, Bs, list);
    otherwise
      error ('qel_core:unsupported', '%s: data buffers of type %d (at byte %d of %s) are not read', ...
             cmd, L.type(run(1)), pos(1), P.src.name);
  end
  if size (D, 1) ~= n * nchan
    D = D(1:n * nchan, :);     % bytes after the last whole sample
  end
  blk = reshape (D, nchan, n * numel (run));
end

function v = whole_number (x, what, cmd)
  if ~isnumeric (x) || ~isreal (x) || ~isscalar (x) || ~isfinite (x) || x ~= fix (x) || x < 0
    error ('qel_core:badArgument', '%s: %s must be a whole number of samples, 0 or more', cmd, what);
  end
  v = double (x);
end
