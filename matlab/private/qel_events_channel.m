function events = qel_events_channel (steps, first_value, n_times, first_samp, min_samples, opt)
%QEL_EVENTS_CHANNEL  The events of one stim channel from its steps.
%
%   steps is k x 3 from qel_events_steps (samples 0-based).  The rules are
%   those of MNE-Python's _find_events: the last value returns to 0 at the
%   end, steps closer than min_samples merge into the later one, an initial
%   event on request, the mask, then onsets and offsets by consecutive and
%   output.  events is m x 3 double, samples counted from 0 at the
%   acquisition's start (first_samp included).
  if min_samples > 0
    merge = floor (min_samples);
    if merge == min_samples
      merge = merge - 1;
    end
  else
    merge = 0;
  end

  ev = steps;
  ev(:, 1) = ev(:, 1) + first_samp;
  if ~isempty (ev)
    if ev(end, 3) ~= 0
      ev(end + 1, :) = [n_times + first_samp, ev(end, 3), 0];
    end
    if merge ~= 0
      close = diff (ev(:, 1)) <= abs (merge);
      if any (close)
        where = find (close);
        ev(where + 1, 2) = ev(where, 2);
        keep = [~close; true] & ev(:, 2) ~= ev(:, 3);
        ev = ev(keep, :);
      end
    end
  end
  if first_value ~= 0 && opt.initial_event
    ev = [first_samp, 0, first_value; ev];
  end
  ev = qel_events_mask (ev, opt.mask, opt.mask_type);

  pre = ev(:, 2);
  post = ev(:, 3);
  if ischar (opt.consecutive)
    onsets = post > pre;
    offsets = (onsets | post == 0) & pre > 0;
  elseif opt.consecutive
    onsets = post > 0;
    offsets = pre > 0;
  else
    onsets = pre == 0;
    offsets = post == 0;
  end
  on = find (onsets);
  off = find (offsets);
  if isempty (on) || isempty (off)
    events = zeros (0, 3);
    return;
  end
  % Orphans: an offset before the first onset, an onset after the last offset.
  if on(1) > off(1)
    off(1) = [];
  end
  if on(end) > off(end)
    on(end) = [];
  end
  switch opt.output
    case 'onset'
      events = ev(on, :);
    case 'step'
      events = ev(union (on, off), :);
    case 'offset'
      if numel (on) ~= numel (off)
        error ('qel_core:badEvents', 'find_events: %d onsets and %d offsets cannot be paired', ...
               numel (on), numel (off));
      end
      id = ev(on, 3);
      events = ev(off, :);
      events(:, 2) = events(:, 3);
      events(:, 3) = id;
      events(:, 1) = events(:, 1) - 1;
  end
  events = reshape (events, [], 3);
end
