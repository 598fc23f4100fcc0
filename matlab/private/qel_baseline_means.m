function m = qel_baseline_means (X, times, sfreq, baseline, what, rows)
%QEL_BASELINE_MEANS  Each channel's mean over a baseline, as MNE-Python takes it.
%
%   m = qel_baseline_means (X, times, sfreq, baseline, what, rows): X
%   channels x times (x epochs); m(c, e) the mean of channel rows(c) (all
%   channels when rows is not given) of epoch e over the
%   times in baseline [bmin, bmax] (seconds; -Inf and Inf for MNE's None);
%   [] for baseline [] or an empty X.  The checks are those of MNE's
%   _check_baseline and rescale (a baseline more than a sample outside the
%   times, bmin > bmax, no time inside it, and (-Inf, 0) when the first
%   time is 0: one sample) and give qel_core:badArgument naming what.  The
%   mean is numpy's: the pairwise sum of each row, from +0, then one
%   division.
  m = [];
  if isempty (baseline)
    return;
  end
  if ~isnumeric (baseline) || ~isreal (baseline) || numel (baseline) ~= 2 || any (isnan (baseline))
    error ('qel_core:badArgument', '%s must be [bmin, bmax] in seconds (-Inf, Inf for the ends) or []', what);
  end
  bmin = double (baseline(1));
  bmax = double (baseline(2));
  tmin = times(1);
  tmax = times(end);
  if isequal ([bmin, bmax], [-Inf, 0]) && tmin == 0
    error ('qel_core:badArgument', '%s [-Inf, 0] is only one sample here (the times start at 0); give [0, 0] if that is meant', what);
  end
  if bmin == -Inf
    bmin = tmin;
  end
  if bmax == Inf
    bmax = tmax;
  end
  step = 1 / sfreq;
  if bmin > bmax
    error ('qel_core:badArgument', '%s [%g, %g]: its start is after its end', what, bmin, bmax);
  end
  if bmin < tmin - step || bmax > tmax + step
    error ('qel_core:badArgument', '%s [%g, %g] s lies outside the times [%g, %g] s', what, bmin, bmax, tmin, tmax);
  end
  i0 = find (times >= bmin, 1);
  i1 = find (times <= bmax, 1, 'last');
  if isempty (i0) || isempty (i1) || i0 > i1
    error ('qel_core:badArgument', '%s [%g, %g] s holds no time of the data', what, bmin, bmax);
  end
  if isempty (X)
    return;
  end
  if ~isreal (X)
    error ('qel_core:unsupported', '%s of complex data is not done', what);
  end
  if nargin < 6
    rows = 1:size (X, 1);
  end
  nc = numel (rows);
  ne = size (X, 3);
  % Epoch by epoch: only one epoch's window is copied at a time.
  m = zeros (nc, ne);
  for e = 1:ne
    m(:, e) = (0 + pairwise (X(rows, i0:i1, e))) / (i1 - i0 + 1);
  end
end

function s = pairwise (X)
  % numpy's pairwise sum of each row: below 8 values one by one from 0;
  % up to 128 in eight running sums, joined in pairs, then the rest; above,
  % the two halves (the first a multiple of 8 long).
  n = size (X, 2);
  if n < 8
    s = zeros (size (X, 1), 1);
    for i = 1:n
      s = s + X(:, i);
    end
  elseif n <= 128
    r = X(:, 1:8);
    m = n - mod (n, 8);
    for i = 9:8:m
      r = r + X(:, i:i + 7);
    end
    s = ((r(:, 1) + r(:, 2)) + (r(:, 3) + r(:, 4))) + ((r(:, 5) + r(:, 6)) + (r(:, 7) + r(:, 8)));
    for i = m + 1:n
      s = s + X(:, i);
    end
  else
    h = floor (n / 2);
    h = h - mod (h, 8);
    s = pairwise (X(:, 1:h)) + pairwise (X(:, h + 1:end));
  end
end
