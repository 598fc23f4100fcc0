function qel_epo_check (ep, what)
%QEL_EPO_CHECK  Check that an argument is epochs as the readers give them.
%
%   qel_epo_check (ep, what): ep must be a struct with the fields of
%   qel_epochs and qel_read_epochs (data channels x times x epochs, times,
%   events, event_id, selection, drop_log, ch_names, info) of agreeing
%   sizes; anything else is qel_core:badArgument naming what.
  need = {'data', 'times', 'events', 'event_id', 'selection', 'drop_log', 'ch_names', 'info'};
  if ~isstruct (ep) || ~isscalar (ep) || ~all (isfield (ep, need))
    error ('qel_core:badArgument', '%s must be epochs as qel_epochs or qel_read_epochs give them (a struct with %s)', ...
           what, strjoin (need, ', '));
  end
  [nc, nt, ne] = size (ep.data);
  if ~isnumeric (ep.data) || ndims (ep.data) > 3 || numel (ep.times) ~= nt || numel (ep.ch_names) ~= nc ...
     || ~isfield (ep.info, 'chs') || numel (ep.info.chs) ~= nc || ~isequal (size (ep.events), [ne, 3]) ...
     || numel (ep.selection) ~= ne || ~iscell (ep.event_id) || size (ep.event_id, 2) ~= 2 ...
     || ~iscell (ep.drop_log)
    error ('qel_core:badArgument', ['%s does not hold together: data %s, %d times, %d channel names, ', ...
           'events %s, %d selected'], what, mat2str (size (ep.data)), numel (ep.times), ...
           numel (ep.ch_names), mat2str (size (ep.events)), numel (ep.selection));
  end
end
