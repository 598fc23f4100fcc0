function opt = qel_events_options (opt)
%QEL_EVENTS_OPTIONS  The options of qel_find_events, checked and made plain.
  s = opt.stim_channel;
  if ischar (s) && ~isempty (s)
    s = {s};
  end
  if ~(isempty (s) && isnumeric (s)) && ~(iscell (s) && all (cellfun (@(x) ischar (x) && size (x, 1) <= 1, s)))
    error ('qel_core:badArgument', 'stim_channel must be a channel name or a cell of names');
  end
  opt.stim_channel = s;
  opt.output = qel_opt_choice (opt.output, 'output', {'onset', 'offset', 'step'});
  if is_flag (opt.consecutive)
    opt.consecutive = logical (opt.consecutive);
  else
    opt.consecutive = qel_opt_choice (opt.consecutive, 'consecutive', {'increasing'}, {'true', 'false'});
  end
  opt.min_duration = number (opt.min_duration, 'min_duration');
  opt.shortest_event = number (opt.shortest_event, 'shortest_event');
  opt.mask = qel_events_mask_value (opt.mask);
  opt.mask_type = qel_opt_choice (opt.mask_type, 'mask_type', {'and', 'not_and'});
  opt.uint_cast = flag (opt.uint_cast, 'uint_cast');
  opt.initial_event = flag (opt.initial_event, 'initial_event');
end

function v = flag (v, what)
  if ~is_flag (v)
    error ('qel_core:badArgument', '%s must be true or false', what);
  end
  v = logical (v);
end

function ok = is_flag (v)
  ok = isscalar (v) && (islogical (v) || (isnumeric (v) && isreal (v) && (v == 0 || v == 1)));
end

function v = number (v, what)
  if ~isnumeric (v) || ~isreal (v) || ~isscalar (v) || isnan (v)
    error ('qel_core:badArgument', '%s must be a number', what);
  end
  v = double (v);
end
