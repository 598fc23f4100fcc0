function w = qel_filt_window (name, n)
%QEL_FILT_WINDOW  A symmetric cosine window as SciPy's get_window makes it.
%
%   w = qel_filt_window (name, n): 'hamming', 'hann' or 'blackman', n
%   points (a row), summed term by term over NumPy's linspace (-pi, pi, n)
%   as general_cosine sums them.
  switch name
    case 'hamming'
      a = [0.54, 1 - 0.54];
    case 'hann'
      a = [0.5, 1 - 0.5];
    case 'blackman'
      a = [0.42, 0.50, 0.08];
  end
  if n <= 1
    w = ones (1, n);
    return;
  end
  fac = (0:n - 1) * ((pi - (-pi)) / (n - 1)) + (-pi);
  fac(end) = pi;
  w = zeros (1, n);
  for k = 0:numel (a) - 1
    w = w + a(k + 1) * cos (k * fac);
  end
end
