function sub = qel_select (ep, keys)
%QEL_SELECT  The epochs of some conditions, as epochs[keys] in MNE-Python.
%
%   sub = qel_select (ep, keys)
%
%   ep is what qel_epochs or qel_read_epochs gives; keys an event name or a
%   cell of them.  A key takes every event name that has all of its
%   '/'-separated parts: 'aud' takes 'aud/left' and 'aud/right', 'left'
%   takes 'aud/left' and 'vis/left'.  sub is ep with the epochs of those
%   names, in their order: data, events, selection; drop_log marks the
%   epochs left out 'IGNORED'; event_id keeps the names that still have
%   epochs.  A key that matches no name is qel_core:badArgument.
%
%   Example:
%     ep = qel_read_epochs ('sub01-epo.fif');
%     left = qel_select (ep, 'left');
%
%   See also QEL_AVERAGE, QEL_EPOCHS, QEL_READ_EPOCHS.

  try
    if nargin ~= 2
      error ('qel_core:badArgument', 'qel_select: usage: sub = qel_select (ep, keys) (%d inputs given)', nargin);
    end
    qel_epo_check (ep, 'ep');
    sub = qel_epo_select (ep, keys);
  catch err
    qel_err_rethrow (err, 'qel_select');
  end
end
