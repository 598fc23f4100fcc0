function [sub, names, keep] = qel_epo_select (ep, keys)
%QEL_EPO_SELECT  The epochs of the event names that keys match.
%
%   [sub, names] = qel_epo_select (ep, keys): as MNE-Python's epochs[keys]
%   (match_event_names, then _getitem): every event name of ep.event_id
%   that holds all '/'-parts of a key; the epochs of their codes, in order;
%   drop_log 'IGNORED' for the epochs left out; event_id cut to the names
%   whose codes remain.  names: the names matched; keep: the epochs taken,
%   a logical vector over ep's epochs.
  if ischar (keys) && size (keys, 1) <= 1
    keys = {keys};
  end
  if ~iscell (keys) || isempty (keys) || ~all (cellfun (@(k) ischar (k) && size (k, 1) <= 1, keys(:)'))
    error ('qel_core:badArgument', 'keys must be an event name or a cell of event names');
  end
  ids = ep.event_id;
  parts = cellfun (@(n) regexp (n, '/', 'split'), ids(:, 1)', 'UniformOutput', false);
  hit = false (1, size (ids, 1));
  for k = keys(:)'
    want = regexp (k{1}, '/', 'split');
    found = cellfun (@(p) all (ismember (want, p)), parts);
    if ~any (found)
      error ('qel_core:badArgument', 'event name ''%s'' matches none of the epochs'' names (%s)', ...
             qel_err_text (k{1}), strjoin (cellfun (@(n) ['''', n, ''''], qel_err_text (ids(:, 1)'), 'UniformOutput', false), ', '));
    end
    hit = hit | found;
  end
  names = ids(hit, 1)';
  keep = ismember (ep.events(:, 3), [ids{hit, 2}]);
  sub = qel_epo_drop (ep, keep, repmat ({{'IGNORED'}}, 1, numel (keep)));
  sub.event_id = ids(ismember ([ids{:, 2}], sub.events(:, 3)), :);
  sub.event_id = reshape (sub.event_id, [], 2);
end
