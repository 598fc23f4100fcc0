function [X, events] = qel_resample (X, sfreq, varargin)
%QEL_RESAMPLE  Raw data, epochs or evoked sets at another sampling rate, by FFT.
%
%   raw = qel_resample (raw, sfreq)
%   [raw, events] = qel_resample (raw, sfreq, 'events', events, ...)
%   ep = qel_resample (ep, sfreq)
%   evk = qel_resample (evk, sfreq)
%
%   MNE-Python's inst.resample (sfreq) of a loaded Raw, of Epochs or of
%   an Evoked, with its defaults: each channel padded (npad 'auto': to the
%   next power of 2 above its length plus up to 200 samples, mirrored at
%   its ends), its spectrum cut to the new rate (or filled with zeros), a
%   flat ('boxcar') window, transformed back and trimmed to
%   round (n x sfreq / old rate) samples.  sfreq is the new rate in Hz.
%   A raw struct's stim channels are not interpolated: each new sample
%   takes the first non-zero value of the old samples it covers, so that
%   trigger codes stay whole.
%
%   Changed as MNE changes them: info.sfreq, info.lowpass (no more than
%   the new Nyquist), a raw struct's first_samp (round (first_samp x
%   ratio), info.first_samp and info.last_samp too) and times (from 0),
%   epochs' and evoked times (from the same first time).  The annotations
%   are kept as they are (in seconds).  events (an events matrix, as
%   qel_find_events gives it) come back with their samples moved to
%   round (sample x ratio), none after the last sample, as
%   Raw.resample (events=) moves them.
%
%   Options (name-value pairs), as MNE's:
%     'events'      events to move (raw data only); default [] (none)
%     'npad'        'auto' (default) or samples at each end
%     'window'      'boxcar' (default), 'hann', 'hamming' or 'blackman'
%     'stim_picks'  raw data: the channels taken as stim channels;
%                   default [] for those of kind STIM
%     'pad'         'reflect_limited' (raw default), 'edge' (epochs and
%                   evoked default) or 'constant'
%
%   A rate below 1 Hz, or not finite, is the error qel_core:badArgument
%   naming the value.
%
%   Example:
%     raw = qel_read_raw ('run01_raw.fif');
%     ev = qel_find_events (raw);
%     [raw, ev] = qel_resample (raw, 250, 'events', ev);
%
%   See also QEL_FILTER, QEL_NOTCH_FILTER, QEL_FIND_EVENTS, QEL_READ_RAW.

  try
    usage = 'usage: [X, events] = qel_resample (X, sfreq, ''name'', value, ...)';
    if nargin < 2
      error ('qel_core:badArgument', usage);
    end
    opt = qel_opt_parse (struct ('events', [], 'npad', 'auto', 'window', 'boxcar', 'stim_picks', [], 'pad', ''), ...
                         varargin, usage);
    if ~(isnumeric (sfreq) && isscalar (sfreq) && isreal (sfreq) && isfinite (sfreq) && sfreq >= 1)
      error ('qel_core:badArgument', 'sfreq must be a rate of 1 Hz or more, not %s', qel_opt_value_text (sfreq));
    end
    sfreq = double (sfreq);
    if ischar (opt.npad)
      opt.npad = qel_opt_choice (opt.npad, 'npad', {'auto'}, {'a whole number of samples'});
    elseif ~(isnumeric (opt.npad) && isscalar (opt.npad) && opt.npad == fix (opt.npad) && opt.npad >= 0)
      error ('qel_core:badArgument', 'npad must be ''auto'' or a whole number of samples >= 0, not %s', ...
             qel_opt_value_text (opt.npad));
    end
    opt.window = qel_opt_choice (opt.window, 'window', {'boxcar', 'hann', 'hamming', 'blackman'});
    if ~(ischar (opt.pad) && isempty (opt.pad))
      opt.pad = qel_opt_choice (opt.pad, 'pad', {'reflect_limited', 'edge', 'constant'});
    end
    ev = opt.events;
    if ~isempty (ev) && ~(isnumeric (ev) && ismatrix (ev) && size (ev, 2) == 3 && isreal (ev) && all (isfinite (ev(:))))
      error ('qel_core:badArgument', 'events must be an events matrix (n x 3), not %s', qel_opt_value_text (ev));
    end
    if ~isempty (ev) && ~strcmp (qel_filt_kind (X), 'raw')
      error ('qel_core:badArgument', 'events are moved for raw data only');
    end
    [X, events] = qel_filt_resample_inst (X, sfreq, opt);
  catch err
    qel_err_rethrow (err, 'qel_resample');
  end
end
