function raw = qel_crop (raw, tmin, tmax, varargin)
%QEL_CROP  A raw struct limited to a span of its times.
%
%   raw = qel_crop (raw, tmin)
%   raw = qel_crop (raw, tmin, tmax)
%
%   MNE-Python's raw.crop (tmin, tmax) (include_tmax=True) of a loaded
%   Raw, bit for bit.  raw is a struct as qel_read_raw gives it; tmin and
%   tmax are seconds from its first sample (0 is the first column of
%   raw.data, whatever raw.times(1) is), tmax [] (the default) its last
%   sample, MNE's None.  The columns kept are those of times from
%   round (tmin x sfreq) to round (tmax x sfreq) samples (halves to even),
%   as Raw.crop takes them; first_samp moves to the first one kept
%   (info.first_samp and info.last_samp too) and times count from it (0,
%   1/sfreq, ...).  The annotations are cropped to the data kept as
%   Raw.crop crops them: those that end before it or start after its end
%   (its last sample plus one sample) are dropped, the others clipped to
%   it, onsets and durations to the microsecond.
%
%   A tmin below 0, after tmax, or a tmax after the last sample is the
%   error qel_core:badArgument naming the value, as MNE refuses it.
%
%   Example:
%     raw = qel_read_raw ('run01_raw.fif');
%     raw = qel_crop (raw, 10, 70);          % one minute, from 10 s on
%
%   See also QEL_READ_RAW, QEL_PICK, QEL_CONCATENATE, QEL_EPOCHS.

  try
    if nargin < 2 || nargin > 3
      error ('qel_core:badArgument', 'usage: raw = qel_crop (raw, tmin, tmax)');
    end
    if nargin < 3
      tmax = [];
    end
    if ~isstruct (raw)
      error ('qel_core:badArgument', 'raw must be a raw struct (qel_read_raw), not a %s', class (raw));
    end
    R = qel_raw_source (raw);
    info = R.info;
    sfreq = info.sfreq;
    n = R.n_times;
    if n == 0
      error ('qel_core:badArgument', 'raw has no samples to crop');
    end
    max_time = (n - 1) / sfreq;
    tmin = qel_opt_seconds (tmin, 'tmin', false);
    if isempty (tmax)
      tmax = max_time;
    else
      tmax = qel_opt_seconds (tmax, 'tmax', false);
    end
    if tmin > tmax
      error ('qel_core:badArgument', 'tmin (%.17g) must be less than tmax (%.17g)', tmin, tmax);
    end
    if tmin < 0
      error ('qel_core:badArgument', 'tmin (%.17g) must be >= 0', tmin);
    end
    if tmax > max_time
      error ('qel_core:badArgument', 'tmax (%.17g) must be less than or equal to the max time (%.4f s)', ...
             tmax, max_time);
    end
    % _time_mask: each end pushed half a sample past the nearest sample.
    t = (0:n - 1) / sfreq;
    lo = qel_tag_round_even (tmin * sfreq) / sfreq - 0.5 / sfreq;
    hi = qel_tag_round_even (tmax * sfreq) / sfreq + 0.5 / sfreq;
    keep = find (t >= lo & t <= hi);
    smin = keep(1) - 1;
    smax = keep(end) - 1;

    first = info.first_samp + smin;
    m = smax - smin + 1;
    raw.data = raw.data(:, smin + 1:smax + 1);
    raw.times = (0:m - 1) / sfreq;
    raw.first_samp = first;
    raw.info.first_samp = first;
    raw.info.last_samp = first + m - 1;

    % As Raw.crop: onsets without a date less the new first time (Raw.crop
    % takes first_time after moving it), then set_annotations' crop to the
    % new span and the first time added back.
    A = raw.annotations;
    span = (m - 1) / sfreq + 1 / sfreq;
    if isempty (A.orig_time)
      A.onset = A.onset - first / sfreq;
      A = qel_annot_crop (A, 0, 0, qel_annot_us (span));
      A.onset = A.onset + first / sfreq;
    else
      meas_us = A.orig_time(1) * 1e6 + A.orig_time(2);
      t0 = meas_us + qel_annot_us (first / sfreq);
      A = qel_annot_crop (A, meas_us, t0, t0 + qel_annot_us (span));
    end
    raw.annotations = A;
  catch err
    qel_err_rethrow (err, 'qel_crop');
  end
end
