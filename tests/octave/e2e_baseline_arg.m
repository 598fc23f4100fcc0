function bl = e2e_baseline_arg (bl)
%E2E_BASELINE_ARG  A baseline MNE-Python was given, as our readers take it.
%  NaN (MNE's None, from a .mat file) becomes -Inf at the start and Inf at
%  the end: the first or the last time; empty stays empty (no baseline).
  if ~isempty (bl)
    bl(isnan (bl) & [true, false]) = -Inf;
    bl(isnan (bl)) = Inf;
  end
end
