function X = qel_baseline (X, times, sfreq, baseline, what)
%QEL_BASELINE  Subtract each channel's mean over a baseline, as MNE-Python does.
%
%   X = qel_baseline (X, times, sfreq, baseline, what): X channels x times
%   (x epochs), each row less its mean over the times in baseline [bmin,
%   bmax] (seconds; -Inf and Inf for MNE's None: from the first or to the
%   last time); baseline [] leaves X as it is.  See qel_baseline_means
%   for the checks and the mean.
  m = qel_baseline_means (X, times, sfreq, baseline, what);
  if ~isempty (m)
    [nc, nt, ne] = size (X);
    X = reshape (X - permute (reshape (m, nc, ne), [1, 3, 2]), nc, nt, ne);
  end
end
