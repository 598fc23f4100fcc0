function [ep, seen] = qel_epo_proj (ep, mode)
%QEL_EPO_PROJ  Epochs cut from a recording, projected as mne.Epochs does it.
%
%   [ep, seen] = qel_epo_proj (ep, mode): mode from qel_proj_mode.  With
%   true, or when every projector of the recording is active (mne.Epochs
%   then projects whatever proj says), each epoch of ep.data times the
%   operator of all projectors on ep's channels (qel_proj_setup) and the
%   projectors of ep.info marked active; with 'delayed' the data and info
%   as given; with false, as given.  seen is the data that rejection
%   looks at: the projected epochs, for 'delayed' too.
  projs = ep.info.projs;
  if islogical (mode) && ~mode && ~isempty (projs) && all ([projs.active])
    mode = true;
  end
  delayed = ischar (mode);
  [P, info] = qel_proj_setup (ep.info, ~delayed && mode);
  if ~delayed && ~mode
    seen = ep.data;
    return;
  end
  ep.info = info;
  seen = qel_proj_apply (P, ep.data);
  if ~delayed
    ep.data = seen;
  end
end
