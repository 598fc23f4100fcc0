function Y = qel_filt_stim (X, n_new)
%QEL_FILT_STIM  Stim channels (rows) resampled to n_new samples, as MNE-Python's _resample_stim_channels.
%
%   Y = qel_filt_stim (X, n_new): sample i of the new rate takes the
%   first non-zero value of the old samples from floor (i / ratio) up to
%   the next one's start, else the value at its start; no value is
%   interpolated, so triggers keep their codes.
  [m, n] = size (X);
  ratio = n_new / n;
  r = qel_tag_round_even (n * ratio);
  picks = min (floor ((0:r - 1) / ratio), n - 1) + 1;
  stops = [picks(2:end), n + 1];
  Y = zeros (m, r);
  for j = 1:m
    x = X(j, :);
    % The next non-zero sample at or after each one (n + 1 for none).
    v = (n + 1) * ones (1, n + 1);
    nz = find (x ~= 0);
    v(nz) = nz;
    v = fliplr (cummin (fliplr (v)));
    at = v(picks);
    hit = at < stops;
    y = x(picks);
    y(hit) = x(at(hit));
    Y(j, :) = y;
  end
end
