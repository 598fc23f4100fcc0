function x = e2e_emptyrow (x)
%E2E_EMPTYROW  Any empty value (MNE's None, from a .mat file) as [].
  if isempty (x)
    x = [];
  end
end
