function [ep, idx] = qel_equalize_event_counts (ep, varargin)
%QEL_EQUALIZE_EVENT_COUNTS  Epochs with as many of each condition as the smallest has.
%
%   [ep, idx] = qel_equalize_event_counts (ep)
%   [ep, idx] = qel_equalize_event_counts (ep, 'event_ids', {'left', 'right'}, 'method', 'mintime')
%
%   MNE-Python's Epochs.equalize_event_counts (event_ids, method), bit for
%   bit.  ep is what qel_epochs or qel_read_epochs gives.  Options:
%     'event_ids'  [] (default) every name of ep.event_id; or a cell of
%                  names, each a condition, or of cells of names, each
%                  counted as one condition ({{'a', 'b'}, 'c'}: as many
%                  'c' as 'a' and 'b' together); names made of
%                  '/'-separated tags may be given by tags ({'left',
%                  'right'} for 'aud/left', 'vis/left', ...), as MNE
%                  matches them; a struct: its field names
%     'method'     'mintime' (default): epochs dropped one at a time from
%                  the larger conditions so that the times kept follow
%                  those of the smallest as closely as can be;
%                  'truncate': the last ones dropped ('random', of later
%                  MNE versions, is refused, as MNE 1.3 refuses it)
%   The epochs dropped leave ep (data, events, selection) and their
%   drop_log entries become {'EQUALIZED_COUNT'}; event_id is kept whole.
%   idx are MNE's indices: the dropped epochs' positions among ep's epochs
%   (0-based, as MNE's), condition by condition.
%
%   A condition that matches no name, names mixed with tags, groups of
%   tags that share events, event_ids empty or given as text (MNE wants a
%   list), and any other method are qel_core:badArgument naming them.
%
%   Example:
%     ep = qel_epochs ('run01_raw.fif', ev, -0.2, 0.5, 'event_id', {'left', 1; 'right', 2});
%     [ep, dropped] = qel_equalize_event_counts (ep);
%
%   See also QEL_EPOCHS, QEL_SELECT, QEL_AVERAGE.

  try
    usage = 'usage: [ep, idx] = qel_equalize_event_counts (ep, ''event_ids'', [], ''method'', ''mintime'')';
    if nargin < 1
      error ('qel_core:badArgument', '%s', usage);
    end
    opt = qel_opt_parse (struct ('event_ids', [], 'method', 'mintime'), varargin, usage);
    method = qel_opt_choice (opt.method, 'method', {'mintime', 'truncate'});
    qel_epo_check (ep, 'ep');
    idx = qel_events_equalize (ep.events, ep.event_id, opt.event_ids, method);
    keep = true (1, size (ep.events, 1));
    keep(idx + 1) = false;
    ep = qel_epo_drop (ep, keep, repmat ({{'EQUALIZED_COUNT'}}, 1, numel (keep)));
  catch err
    qel_err_rethrow (err, 'qel_equalize_event_counts');
  end
end
