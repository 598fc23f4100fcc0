function events = qel_events_fixed (R, id, start, stop, duration, use_first, overlap)
%QEL_EVENTS_FIXED  Events a fixed time apart, as make_fixed_length_events places them.
%
%   events = qel_events_fixed (R, id, start, stop, duration, use_first,
%   overlap): R from qel_raw_source; the rest checked numbers (seconds;
%   stop [] for the end) and use_first MNE's first_samp; see
%   qel_make_fixed_length_events.  n x 3 double; no event is
%   qel_core:badArgument naming the values.
  sfreq = R.info.sfreq;
  first = R.info.first_samp;
  last = first + R.n_times - 1;
  % time_as_index with rounding, from the first sample.
  a = qel_tag_round_even (start * sfreq);
  if isempty (stop)
    b = last + 1;
  else
    b = qel_tag_round_even (stop * sfreq);
  end
  if use_first
    a = a + first;
    b = min (b + first, last + 1);
  else
    b = min (b, R.n_times);
  end
  b = b - qel_tag_round_even (sfreq * duration);
  step = sfreq * (duration - overlap);
  n = max (0, ceil ((b + 1 - a) / step));
  if n == 0
    stop_text = 'the end';
    if ~isempty (stop)
      stop_text = sprintf ('%.17g s', stop);
    end
    error ('qel_core:badArgument', ['no events: start %.17g s, stop %s, duration %.17g s leave no sample ', ...
           'for a first event (%d samples of data)'], start, stop_text, duration, R.n_times);
  end
  % numpy's arange: start, start + step, then start + i x (their difference).
  ts = a + (0:n - 1)' * ((a + step) - a);
  if n > 1
    ts(2) = a + step;
  end
  events = [fix(ts), zeros(n, 1), repmat(id, n, 1)];
end
