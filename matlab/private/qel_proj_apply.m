function data = qel_proj_apply (P, data)
%QEL_PROJ_APPLY  Data projected by an SSP operator, an epoch at a time.
%
%   data = qel_proj_apply (P, data): P * data(:, :, k) for each k, as
%   MNE-Python's np.dot (projector, epoch) forms it; data as given when P
%   is [] (no projector applies).
  if isempty (P) || isempty (data)
    return;
  end
  for k = 1:size (data, 3)
    data(:, :, k) = P * data(:, :, k);
  end
end
