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

  raw.data = qel_raw_data (R, picks, start, stop, opt.precision, cmd);
  raw.times = (start:stop - 1) / info.sfreq;
  raw.ch_names = info.ch_names(picks);
  raw.info = info;
end

function v = whole_number (x, what, cmd)
  if ~isnumeric (x) || ~isreal (x) || ~isscalar (x) || ~isfinite (x) || x ~= fix (x) || x < 0
    error ('qel_core:badArgument', '%s: %s must be a whole number of samples, 0 or more', cmd, what);
  end
  v = double (x);
end
