function [idx, vals] = e2e_group (M, g)
%E2E_GROUP  The 1-based directory indices and MNE's decoded values of the
%  tags of group g (see tests/mne/make_fixtures.py).
  idx = M.([g '_idx']);
  if isfield (M, [g '_val'])
    vals = M.([g '_val']);
  else
    vals = {};
  end
  if isempty (idx)
    idx = zeros (1, 0);
    vals = cell (1, 0);
  end
end
