function raw = qel_read_raw (F, varargin)
%QEL_READ_RAW  Read the raw data of a FIFF recording in SI units.
%
%   raw = qel_read_raw (F)
%   raw = qel_read_raw (F, 'start', s, 'stop', e, 'picks', P, 'precision', 'single')
%   raw = qel_read_raw (F, 'tmin', t0, 'tmax', t1, 'picks', 'meg')
%
%   The values are those of MNE-Python's
%   read_raw_fif (F, allow_maxshield=True).get_data (picks, start, stop,
%   tmin=, tmax=).  F is a file name (.fif, or .fif.gz) or the bytes of a
%   FIFF file as a uint8 vector.  A split recording (run_raw.fif,
%   run_raw-1.fif, ...) is read whole from its first part, following each
%   part's reference to the next one; unlike read_raw_fif, a part whose
%   measurement id or first sample does not follow on from the part
%   before (a set written at different times) is qel_core:badFile.  raw
%   has the fields
%
%     data        channels x samples, in T (magnetometers), T/m
%                 (gradiometers), V (EEG) and so on: each sample times
%                 range x cal of its channel, exactly as get_data gives it
%     times       1 x samples, seconds from the recording's first sample
%     ch_names    1 x channels cell, the names of the rows of data
%     first_samp  the first sample's number in the acquisition
%                 (raw.first_samp); sample s of data is first_samp + s
%     info        the measurement info (see qel_read_info)
%     annotations the recording's annotations, as qel_read_annotations
%                 gives them (raw.annotations: all of them, whatever
%                 part of the data is read)
%     buffer_size_sec  the source's buffer length in seconds
%                 (raw.buffer_size_sec: the median of the last part's
%                 buffers and skips, in samples, over sfreq); qel_write_raw
%                 writes buffers of this length by default
%     filenames   1 x parts cell, each part's file name made absolute
%                 (raw.filenames); empty for bytes
%
%   Options (name-value pairs, names and words in any case, each once):
%     'start'     first sample to read, counted from the first sample of the
%                 recording (0, the default, is its first sample, whatever
%                 first_samp is)
%     'stop'      the sample after the last one to read (default: the end);
%                 a stop past the end, or Inf, reads to the end
%     'tmin'      in place of start, seconds from the first sample: sample
%                 fix (tmin x sfreq), as get_data (tmin=) counts it
%     'tmax'      in place of stop: reads up to sample fix (tmax x sfreq),
%                 that one left out, as get_data (tmax=) does
%     'picks'     channels: 1-based indices, names (char or cell), a
%                 logical mask, a channel type or a cell of them ('meg',
%                 'mag', 'grad', 'ref_meg', 'eeg', 'stim', 'eog', 'ecg',
%                 'misc', 'hbo', ...) or 'all', 'data', 'data_or_ica': the
%                 channels get_data (picks=) gives, bad ones too (default:
%                 all, in file order)
%     'precision' 'double' (default) or 'single', which halves the memory
%                 of data (the same values rounded to single)
%     'proj'      true: the data times the SSP operator of every projector
%                 (active ones too) on all channels, bad ones left out,
%                 its rows of the picks, and info.projs marked active, as
%                 raw.apply_proj () before get_data; nothing when every
%                 projector is active already or none reaches a channel.
%                 Only the channels the rows reach are read.  Default
%                 false: the data as stored
%     'compensation'  a CTF gradient compensation grade (0 none, 1, 2, 3,
%                 ...): the data of apply_gradient_compensation (grade)
%                 before get_data, worked out from every channel the
%                 grade's matrices need, picked or not; info's MEG coil
%                 types carry the new grade.  The grade the file is at
%                 changes nothing; one it has no matrix for is an error.
%                 With 'proj', the projection follows the compensation,
%                 as in MNE-Python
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

  try
    if nargin < 1
      error ('qel_core:badArgument', 'qel_read_raw: usage: raw = qel_read_raw (F, name, value, ...)');
    end
    opt = struct ('start', 0, 'stop', [], 'tmin', [], 'tmax', [], 'picks', [], 'precision', 'double', ...
                  'proj', false, 'compensation', []);
    opt = qel_opt_parse (opt, varargin);
    proj = qel_opt_flag (opt.proj, 'proj');
    precision = qel_opt_choice (opt.precision, 'precision', {'double', 'single'});
    start = whole_number (opt.start, 'start', false);
    stop = [];
    if ~isempty (opt.stop)
      stop = whole_number (opt.stop, 'stop', true);
    end
    tmin = qel_opt_seconds (opt.tmin, 'tmin', true);
    tmax = qel_opt_seconds (opt.tmax, 'tmax', true);

    R = qel_raw_open (F, 'raw');
    closer = onCleanup (@() qel_raw_close (R));
    info = R.info;
    n = R.n_times;

    % get_data: tmin and tmax count whole samples from the first one (the
    % product truncated toward zero), and give way to start and stop.
    by_time = false;
    if start == 0 && ~isempty (tmin)
      start = min (max (0, fix (tmin * info.sfreq)), n);
      by_time = true;
    end
    if isempty (stop)
      if isempty (tmax)
        stop = n;
      else
        stop = min (max (0, fix (tmax * info.sfreq)), n);
        by_time = true;
      end
    else
      stop = min (stop, n);
    end
    if by_time && start >= stop
      error ('qel_core:badArgument', 'tmin and tmax give no samples (samples %d to %d of %d)', ...
             start, stop, n);
    end
    if start > stop
      error ('qel_core:badArgument', ['start (%d) is after stop (%d); the recording has %d samples, ', ...
             'counted from its first sample (first_samp %d) as 0'], start, stop, n, info.first_samp);
    end
    picks = qel_chan_picks (opt.picks, R.info);

    M = [];
    if ~isempty (opt.compensation)
      [M, info] = qel_comp_plan (info, opt.compensation, R.parts(1).src.name);
    end
    if isempty (M) && proj
      [raw.data, info] = qel_proj_raw (R, picks, start, stop, precision);
    elseif isempty (M)
      raw.data = qel_raw_data (R, picks, start, stop, precision);
    else
      if proj
        % MNE's order: the compensation, then the projector on its result.
        [P, info] = qel_proj_pending (info);
        if ~isempty (P)
          M = P * M;
        end
      end
      raw.data = qel_comp_apply (R, picks, start, stop, precision, M);
    end
    raw.times = (start:stop - 1) / info.sfreq;
    raw.ch_names = info.ch_names(picks);
    raw.first_samp = info.first_samp;
    raw.info = info;
    raw.annotations = qel_annot_recording (R);
    raw.buffer_size_sec = [];              % no buffers: no length to keep
    if ~isempty (R.parts(end).L.nsamp)
      raw.buffer_size_sec = median (R.parts(end).L.nsamp) / info.sfreq;
    end
    raw.filenames = cell (1, 0);
    if isempty (R.parts(1).src.bytes)
      raw.filenames = cellfun (@qel_src_path, {R.parts.name}, 'UniformOutput', false);
    end
  catch err
    qel_err_rethrow (err, 'qel_read_raw');
  end
end

function v = whole_number (x, what, inf_ok)
  if ~isnumeric (x) || ~isreal (x) || ~isscalar (x) || isnan (x) || x < 0 || ...
     (isinf (x) && ~inf_ok) || (isfinite (x) && x ~= fix (x))
    if inf_ok
      error ('qel_core:badArgument', '%s must be a whole number of samples, 0 or more, or Inf', what);
    end
    error ('qel_core:badArgument', '%s must be a whole number of samples, 0 or more', what);
  end
  v = double (x);
end
