function events = qel_make_fixed_length_events (F, varargin)
%QEL_MAKE_FIXED_LENGTH_EVENTS  Events a fixed time apart over a recording.
%
%   events = qel_make_fixed_length_events (raw)
%   events = qel_make_fixed_length_events (raw, 'id', 1, 'start', 0, 'stop', [], ...
%                                          'duration', 1, 'first_samp', true, 'overlap', 0)
%
%   MNE-Python's mne.make_fixed_length_events (raw, id, start, stop,
%   duration, first_samp, overlap), bit for bit.  raw is a raw struct as
%   qel_read_raw gives it (its first sample first_samp + raw.times(1) x
%   sfreq, as qel_epochs counts it), or a file name or FIFF bytes (the
%   recording as read_raw_fif gives it).  events is an n x 3 double, as
%   qel_find_events gives them: [sample, 0, id].
%
%   Options (name-value pairs, MNE's defaults):
%     'id'          the code of every event, a whole number (default 1)
%     'start'       seconds from the first sample of the first event
%                   (default 0), rounded to a sample (halves to even)
%     'stop'        seconds of the last event's latest time; [] (default)
%                   the end of the recording
%     'duration'    seconds from one event to the next (default 1); no
%                   event starts less than a duration before the end
%     'first_samp'  true (default): samples counted from the recording's
%                   first sample, as qel_find_events counts them; false:
%                   from 0, the first column of the data
%     'overlap'     seconds two events' spans share, 0 <= overlap <
%                   duration (default 0): events duration - overlap apart
%   The samples are MNE's: its grid start, start + step, start + 2 x
%   (the second less the first), ... (numpy's arange of a float step),
%   each cut to a whole number.  An overlap outside [0, duration), or
%   values that give no event, are qel_core:badArgument naming them.
%
%   Example:
%     raw = qel_read_raw ('rest_raw.fif');
%     ev = qel_make_fixed_length_events (raw, 'duration', 2, 'overlap', 1);
%     ep = qel_epochs (raw, ev, 0, 2, 'baseline', []);
%
%   See also QEL_FIND_EVENTS, QEL_EPOCHS, QEL_READ_RAW.

  try
    usage = ['usage: events = qel_make_fixed_length_events (raw, ''id'', 1, ''start'', 0, ''stop'', [], ', ...
             '''duration'', 1, ''first_samp'', true, ''overlap'', 0)'];
    if nargin < 1
      error ('qel_core:badArgument', '%s', usage);
    end
    opt = qel_opt_parse (struct ('id', 1, 'start', 0, 'stop', [], 'duration', 1, 'first_samp', true, ...
                                 'overlap', 0), varargin, usage);
    id = opt.id;
    if ~isnumeric (id) || ~isreal (id) || ~isscalar (id) || id ~= fix (id) || abs (id) > 2147483647
      error ('qel_core:badArgument', 'id must be a whole number, not %s', qel_opt_value_text (id));
    end
    duration = number (opt.duration, 'duration');
    overlap = number (opt.overlap, 'overlap');
    if ~(overlap >= 0 && overlap < duration)
      error ('qel_core:badArgument', 'overlap must be >= 0 but < duration (%.17g), not %.17g', duration, overlap);
    end
    use_first = qel_opt_flag (opt.first_samp, 'first_samp');
    start = number (opt.start, 'start');
    stop = opt.stop;
    if ~isempty (stop)
      stop = number (stop, 'stop');
    end
    R = qel_raw_source (F);
    closer = onCleanup (@() qel_raw_close (R));
    events = qel_events_fixed (R, double (id), start, stop, duration, use_first, overlap);
  catch err
    qel_err_rethrow (err, 'qel_make_fixed_length_events');
  end
end

function v = number (v, what)
  if ~isnumeric (v) || ~isreal (v) || ~isscalar (v) || ~isfinite (v)
    error ('qel_core:badArgument', '%s must be a finite number of seconds, not %s', what, qel_opt_value_text (v));
  end
  v = double (v);
end
