function X = qel_baseline_apply (X, times, bl)
%QEL_BASELINE_APPLY  Subtract each channel's mean over a baseline, as MNE-Python does.
%
%   X = qel_baseline_apply (X, times, bl): X channels x times (x epochs), each
%   row less its mean over the times in bl, [bmin, bmax] as
%   qel_baseline_check returns it; bl [] leaves X as it is.  See
%   qel_baseline_means for the mean.
  m = qel_baseline_means (X, times, bl);
  if ~isempty (m)
    [nc, nt, ne] = size (X);
    X = reshape (X - permute (reshape (m, nc, ne), [1, 3, 2]), nc, nt, ne);
  end
end
