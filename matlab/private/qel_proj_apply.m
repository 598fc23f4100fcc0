function data = qel_proj_apply (P, data)
%QEL_PROJ_APPLY  Data projected by an SSP operator, an epoch at a time.
%
%   data = qel_proj_apply (P, data): P * data(:, :, k) for each k, as
%   MNE-Python's np.dot (projector, epoch) forms it; data as given when P
%   is [] (no projector applies).
  if isempty (P) || isempty (data)
    return;
  end
  % numpy multiplies row-major arrays: BLAS then forms X' P' from the
  % same memory, and so does this, rounding as numpy does.
  Pt = P.';
  for k = 1:size (data, 3)
    Xt = data(:, :, k).';
    data(:, :, k) = (Xt * Pt).';
  end
end
