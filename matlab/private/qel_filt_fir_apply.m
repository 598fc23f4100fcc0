function Y = qel_filt_fir_apply (X, h, phase, pad)
%QEL_FILT_FIR_APPLY  Signals in columns filtered by FIR taps, as MNE-Python's overlap-add.
%
%   Y = qel_filt_fir_apply (X, h, phase, pad): each column of X (a signal)
%   extended by len (h) - 1 samples at each end (qel_filt_pad; fewer for a
%   shorter signal), convolved with h by FFT overlap-add in blocks of the
%   power-of-2 length of least cost, and cut back, the delay of the taps taken out for phase
%   'zero' (and 'zero-double', h then convolved with itself), kept for
%   'linear'.  Columns go in groups that keep the temporaries near 32 MB.
%   (A raw struct's rows go through qel_filt_fir_rows, the same filter
%   done where the data lie.)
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
  % Two real signals ride in one complex one (the taps are real), so each
  % transform serves two columns.
  per = 16 * n_fft * n_segs * 3;
  k = 2 * max (1, floor (32e6 / per));
  Y = zeros (n, m);
  for c = 1:k:m
    cols = c:min (c + k - 1, m);
    q = numel (cols);
    E = qel_filt_pad (X(:, cols), n_edge, n_edge, pad);
    E(n_segs * n_seg, q) = 0;
    if mod (q, 2) == 1
      E(:, q + 1) = 0;
    end
    p = size (E, 2) / 2;
    Z = complex (E(:, 1:2:end), E(:, 2:2:end));
    clear E;
    S = ifft (bsxfun (@times, fft (reshape (Z, n_seg, n_segs * p), n_fft), H));
    clear Z;
    % Overlap-add: each block's tail onto the start of the next.
    S = reshape (S, n_fft, n_segs, p);
    tail = S(n_seg + 1:end, :, :);
    S = S(1:n_seg, :, :);
    S(1:nh - 1, 2:end, :) = S(1:nh - 1, 2:end, :) + tail(:, 1:end - 1, :);
    F = [reshape(S, n_seg * n_segs, p); reshape(tail(:, end, :), nh - 1, p)];
    F = F(shift + 1:shift + n, :);
    Y(:, cols(1:2:end)) = real (F);
    Y(:, cols(2:2:end)) = imag (F(:, 1:floor (q / 2)));
  end
end

function n_fft = fft_length (n_x, nh)
  % The power of 2 of least cost in multiplications per sample (MNE's
  % rule without its term against long transforms, which this host
  % does not need), no longer than the signal needs.
  min_fft = 2 * nh - 1;
  N = 2 .^ (ceil (log2 (min_fft)):max (ceil (log2 (n_x + nh - 1)), ceil (log2 (min_fft))));
  cost = ceil (n_x ./ (N - nh + 1)) .* N .* (log2 (N) + 1);
  [~, i] = min (cost);
  n_fft = N(i);
end
