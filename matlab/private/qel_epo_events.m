function [ev, sel, ids, drop_log] = qel_epo_events (events, ids, missing, repeated)
%QEL_EPO_EVENTS  The events qel_epochs cuts epochs around, and the drop log begun.
%
%   [ev, sel, ids, drop_log] = qel_epo_events (events, ids, missing,
%   repeated): events n x 3, ids from qel_epo_event_id, missing the
%   on_missing word ('raise', 'warn', 'ignore'), repeated the
%   event_repeated word (see qel_epo_repeated).  As BaseEpochs forms
%   them: a code of ids that no event has is qel_core:noMatchingEvents
%   ('raise') or the warning qel_core:missingEventId ('warn'), and no event
%   of any code is that error whatever missing says.  sel: the 1-based rows
%   of events kept, ev those rows; drop_log one entry per row of events:
%   {'IGNORED'} for a code not asked for, the entries of qel_epo_repeated,
%   {} for the rest.  Events out of time order give the warning
%   qel_core:eventOrder.
  codes = [ids{:, 2}];
  for k = 1:numel (codes)
    if ~any (events(:, 3) == codes(k))
      msg = sprintf ('no event has code %d (event_id ''%s'')', codes(k), ids{k, 1});
      if strcmp (missing, 'raise')
        error ('qel_core:noMatchingEvents', '%s', msg);
      elseif strcmp (missing, 'warn')
        qel_err_warn ('qel_core:missingEventId', '%s', msg);
      end
    end
  end
  sel = find (ismember (events(:, 3), codes)).';
  if isempty (sel)
    error ('qel_core:noMatchingEvents', 'no event has a code of event_id (%s)', sprintf (' %d', codes));
  end
  drop_log = repmat ({{'IGNORED'}}, 1, size (events, 1));
  drop_log(sel) = {cell(1, 0)};
  ev = events(sel, :);
  [ev, sel, ids, drop_log] = qel_epo_repeated (ev, sel, ids, drop_log, repeated);
  if numel (sel) > 1 && min (diff (ev(:, 1))) <= 0
    qel_err_warn ('qel_core:eventOrder', 'the events are not in time order');
  end
end
