function [P, info] = qel_proj_pending (info)
%QEL_PROJ_PENDING  The SSP operator that apply_proj applies to an info's data.
%
%   [P, info] = qel_proj_pending (info): as MNE-Python's apply_proj of a
%   raw recording or an evoked set, [] and info as given when there is no
%   projector, when every projector is active already or when none
%   reaches a channel; else the operator of every projector (the active
%   ones too, see qel_proj_setup) and info with them all active.
  P = [];
  if isempty (info.projs) || all ([info.projs.active])
    return;
  end
  [P, act] = qel_proj_setup (info, true);
  if ~isempty (P)
    info = act;
  end
end
