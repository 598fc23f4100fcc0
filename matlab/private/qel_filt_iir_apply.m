function Y = qel_filt_iir_apply (X, D)
%QEL_FILT_IIR_APPLY  Signals in columns filtered forward and backward by sections, as SciPy's sosfiltfilt.
%
%   Y = qel_filt_iir_apply (X, D): each column of X extended by its odd
%   reflection (min (D.padlen, rows - 1) samples at each end), filtered by
%   the sections of D.sos from the steady state of its first value, then
%   again backward from that of its last, and cut back, as MNE's _filtfilt
%   calls sosfiltfilt.
  n = size (X, 1);
  edge = min (D.padlen, n - 1);
  sos = D.sos;
  zi = steady (sos);
  if edge > 0
    X = [2 * X(1, :) - X(edge + 1:-1:2, :); X; 2 * X(n, :) - X(n - 1:-1:n - edge, :)];
  end
  X = cascade (sos, X, zi);
  X = flipud (cascade (sos, flipud (X), zi));
  Y = X(edge + 1:edge + n, :);
end

function Y = cascade (sos, X, zi)
  % Each section from its steady state scaled by the column's first value.
  x0 = X(1, :);
  Y = X;
  for s = 1:size (sos, 1)
    Y = filter (sos(s, 1:3), sos(s, 4:6), Y, zi(:, s) * x0);
  end
end

function zi = steady (sos)
  % sosfilt_zi: each section's lfilter_zi, times the gain of those before.
  zi = zeros (2, size (sos, 1));
  scale = 1;
  for s = 1:size (sos, 1)
    b = sos(s, 1:3) / sos(s, 4);
    a = sos(s, 4:6) / sos(s, 4);
    A = eye (2) - [-a(2:3); 1, 0]';
    zi(:, s) = scale * (A \ (b(2:3) - a(2:3) * b(1))');
    scale = scale * sum (sos(s, 1:3)) / sum (sos(s, 4:6));
  end
end
