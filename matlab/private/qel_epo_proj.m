function [P, info, delayed] = qel_epo_proj (info, mode)
%QEL_EPO_PROJ  How mne.Epochs projects epochs cut from a recording.
%
%   [P, info, delayed] = qel_epo_proj (info, mode): info that of the
%   epochs (their channels), mode from qel_proj_mode.  P is the operator
%   of every projector on those channels (qel_proj_setup), for the epochs
%   that rejection looks at, or [] when none applies.  With true, or with
%   false when every projector is active (mne.Epochs then projects
%   whatever proj says), the epochs kept are those projected and info's
%   projectors are marked active.  With 'delayed' (delayed true) the
%   epochs are kept as they were and info as given.  With false, P is []
%   and info as given; the operator is made all the same, so that a pick
%   that it leaves no dimension fails as in MNE.
  projs = info.projs;
  if islogical (mode) && ~mode && ~isempty (projs) && all ([projs.active])
    mode = true;
  end
  delayed = ischar (mode);
  [P, act] = qel_proj_setup (info, ~delayed && mode);
  if ~delayed && ~mode
    P = [];
    return;
  end
  if ~delayed
    info = act;
  end
end
