function [keep, why] = qel_epo_reject (data, ch_names, P)
%QEL_EPO_REJECT  Which epochs pass the peak-to-peak rejection of a plan.
%
%   [keep, why] = qel_epo_reject (data, ch_names, P): data channels x
%   times x epochs, P from qel_epo_reject_plan.  An epoch is dropped when a
%   channel that is not bad has, over P.cols, a peak-to-peak above a reject
%   threshold or below a flat one (MNE's _is_good with its full report);
%   why{k}: the names of those channels, rule by rule ({} for a kept one).
  ne = size (data, 3);
  keep = true (1, ne);
  why = repmat ({cell(1, 0)}, 1, ne);
  for r = 1:size (P.rules, 1)
    idx = P.rules{r, 4};
    if isempty (idx)
      continue;
    end
    X = data(idx, P.cols, :);
    d = max (X, [], 2) - min (X, [], 2);          % nidx x 1 x ne
    d(any (isnan (X), 2)) = NaN;                  % numpy's max and min of a NaN
    if P.rules{r, 3}
      hit = d > P.rules{r, 2};
    else
      hit = d < P.rules{r, 2};
    end
    hit = reshape (hit, numel (idx), ne) & repmat (reshape (P.check(idx), [], 1), 1, ne);
    for k = find (any (hit, 1))
      keep(k) = false;
      why{k} = [why{k}, reshape(ch_names(idx(hit(:, k))), 1, [])];
    end
  end
end
