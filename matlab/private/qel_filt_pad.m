function Y = qel_filt_pad (X, n1, n2, pad)
%QEL_FILT_PAD  Signals in columns extended at both ends, as MNE-Python's _smart_pad.
%
%   Y = qel_filt_pad (X, n1, n2, pad): n1 samples before, n2 after each
%   column of X.  pad 'reflect_limited' mirrors the signal about its end
%   value (2 x(1) - x(n1+1:-1:2)), zeros beyond its length; 'edge' repeats
%   the end value; 'constant' pads zeros.
  if n1 == 0 && n2 == 0
    Y = X;
    return;
  end
  [n, m] = size (X);
  switch pad
    case 'reflect_limited'
      a = 2 * X(1, :) - X(min (n1, n - 1) + 1:-1:2, :);
      b = 2 * X(n, :) - X(n - 1:-1:max (n - n2, 1), :);
      Y = [zeros(max (n1 - n + 1, 0), m); a; X; b; zeros(max (n2 - n + 1, 0), m)];
    case 'edge'
      Y = [repmat(X(1, :), n1, 1); X; repmat(X(n, :), n2, 1)];
    case 'constant'
      Y = [zeros(n1, m); X; zeros(n2, m)];
  end
end
