function Y = qel_filt_fir_apply (X, h, phase, pad)
%QEL_FILT_FIR_APPLY  Signals in columns filtered by FIR taps, as MNE-Python's overlap-add.
%
%   Y = qel_filt_fir_apply (X, h, phase, pad): each column of X (a signal)
%   extended by len (h) - 1 samples at each end (qel_filt_pad; fewer for a
%   shorter signal), convolved with h by FFT overlap-add in blocks of
%   MNE's length, and cut back, the delay of the taps taken out for phase
%   'zero' (and 'zero-double', h then convolved with itself), kept for
%   'linear'.  Columns go in groups that keep the temporaries near 32 MB.
  [n, m] = size (X);
  h = reshape (h, [], 1);
  if strcmp (phase, 'zero-double')
    h = conv (h, flipud (h));
  end
  nh = numel (h);
  if nh == 1 || n == 0
    Y = X * h;
    return;
  end
  n_edge = max (min (nh, n) - 1, 0);
  n_x = n + 2 * n_edge;
  n_fft = fft_length (n_x, nh);
  n_seg = n_fft - nh + 1;
  n_segs = ceil (n_x / n_seg);
  shift = n_edge;
  if ~strcmp (phase, 'linear')
    shift = shift + floor ((nh - 1) / 2);
  end
  H = fft (h, n_fft);
  per = 8 * n_segs * n_seg * 4 + 16 * n_fft * n_segs * 2;
  k = max (1, min (m, floor (32e6 / per)));
  Y = zeros (n, m);
  for c = 1:k:m
    cols = c:min (c + k - 1, m);
    q = numel (cols);
    E = qel_filt_pad (X(:, cols), n_edge, n_edge, pad);
    E(n_segs * n_seg, q) = 0;
    S = fft (reshape (E, n_seg, n_segs * q), n_fft);
    S = real (ifft (bsxfun (@times, S, H)));
    % Overlap-add: each block's tail onto the start of the next.
    S = reshape (S, n_fft, n_segs, q);
    F = zeros (n_segs * n_seg + nh - 1, q);
    for j = 1:q
      full = S(1:n_seg, :, j);
      tail = S(n_seg + 1:end, :, j);
      full(1:nh - 1, 2:end) = full(1:nh - 1, 2:end) + tail(:, 1:end - 1);
      F(1:n_segs * n_seg, j) = full(:);
      F(n_segs * n_seg + 1:end, j) = tail(:, end);
    end
    Y(:, cols) = F(shift + 1:shift + n, :);
  end
end

function n_fft = fft_length (n_x, nh)
  % MNE's choice: the power of 2 of least cost in multiplications.
  min_fft = 2 * nh - 1;
  if n_x >= min_fft
    N = 2 .^ (ceil (log2 (min_fft)):ceil (log2 (n_x)));
    cost = ceil (n_x ./ (N - nh + 1)) .* N .* (log2 (N) + 1) + 4e-5 * N * n_x;
    [~, i] = min (cost);
    n_fft = N(i);
  else
    n_fft = 2 ^ ceil (log2 (min_fft));
  end
end
