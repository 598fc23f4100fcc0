function [P, info] = qel_proj_setup (info, activate)
%QEL_PROJ_SETUP  The SSP operator of an info, and its projectors activated.
%
%   [P, info] = qel_proj_setup (info, activate): the operator of every
%   projector of info.projs (active ones too) on info's channels, its bad
%   channels left out (qel_proj_operator), or [] when none reaches a
%   channel; with activate true, every projector of info marked active,
%   as MNE-Python's setup_proj (no average reference added) leaves them.
  P = [];
  if ~isempty (info.projs)
    [P, nproj] = qel_proj_operator (info.projs, info.ch_names, info.bads, true);
    if nproj == 0
      P = [];
    end
  end
  if activate
    for k = 1:numel (info.projs)
      info.projs(k).active = true;
    end
  end
end
