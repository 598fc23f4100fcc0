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
    R = qel_raw_source (F);
    closer = onCleanup (@() qel_raw_close (R));
    sfreq = R.info.sfreq;
    first = R.info.first_samp;
    last = first + R.n_times - 1;
    % time_as_index with rounding, from the first sample.
    start = qel_tag_round_even (number (opt.start, 'start') * sfreq);
    if isempty (opt.stop)
      stop = last + 1;
    else
      stop = qel_tag_round_even (number (opt.stop, 'stop') * sfreq);
    end
    if use_first
      start = start + first;
      stop = min (stop + first, last + 1);
    else
      stop = min (stop, R.n_times);
    end
    stop = stop - qel_tag_round_even (sfreq * duration);
    step = sfreq * (duration - overlap);
    n = max (0, ceil ((stop + 1 - start) / step));
    if n == 0
      error ('qel_core:badArgument', ['no events: start %.17g s, stop %s, duration %.17g s leave no sample ', ...
             'for a first event (%d samples of data)'], opt.start, stop_text (opt.stop), duration, R.n_times);
    end
    % numpy's arange: start, start + step, then start + i x (their difference).
    ts = start + (0:n - 1)' * ((start + step) - start);
    if n > 1
      ts(2) = start + step;
    end
    events = [fix(ts), zeros(n, 1), repmat(double (id), n, 1)];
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

function s = stop_text (v)
  if isempty (v)
    s = 'the end';
  else
    s = sprintf ('%.17g s', v);
  end
end
