function m = qel_baseline_means (X, times, bl, rows)
%QEL_BASELINE_MEANS  Each channel's mean over a baseline, as MNE-Python takes it.
%
%   m = qel_baseline_means (X, times, bl, rows): X channels x times (x
%   epochs); bl [bmin, bmax] as qel_baseline_check returns it (resolved,
%   holding a time of times); m(c, e) the mean of channel rows(c) (all
%   channels when rows is not given) of epoch e over the times in bl; []
%   for bl [] or an empty X.  The mean is numpy's: the pairwise sum of
%   each row, from +0, then one division.
  m = [];
  if isempty (bl) || isempty (X)
    return;
  end
  if ~isreal (X)
    error ('qel_core:unsupported', 'a baseline of complex data is not done');
  end
  i0 = find (times >= bl(1), 1);
  i1 = find (times <= bl(2), 1, 'last');
  if nargin < 4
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
