function Y = qel_filt_resample (X, up, down, npad, window, pad)
%QEL_FILT_RESAMPLE  Signals in columns resampled by FFT, as MNE-Python's resample.
%
%   Y = qel_filt_resample (X, up, down, npad, window, pad): the columns
%   of X (n samples) to round (n x up / down) samples.  Each is padded
%   (qel_filt_pad) by npad samples at each end, or for 'auto' to the next
%   power of 2 above n plus up to 200 samples; its spectrum cut (or
%   filled with zeros) to the new length, the bin at the new Nyquist
%   doubled (or halved), weighted by the window (folded onto its half;
%   'boxcar' is flat) times new over old length, transformed back and
%   trimmed of the padding, as MNE's _fft_resample.
  [n, m] = size (X);
  ratio = up / down;
  final_len = max (qel_tag_round_even (ratio * n), 1);
  if n == 0
    Y = X;
    return;
  end
  if ischar (npad)
    min_add = min (floor (n / 8), 100) * 2;
    total = 2 ^ ceil (log2 (n + min_add)) - n;
    npads = [floor(total / 2), floor(total / 2) + mod(total, 2)];
  else
    npads = [npad, npad];
  end
  orig_len = n + sum (npads);
  new_len = max (qel_tag_round_even (ratio * orig_len), 1);
  rm1 = qel_tag_round_even (ratio * npads(1));
  rm2 = new_len - final_len - rm1;
  % The window, centred on 0 Hz (ifftshift), folded onto its half.
  if strcmp (window, 'boxcar')
    W = ones (orig_len, 1);
  else
    W = qel_filt_window (window, orig_len + 1);
    W = reshape (W(1:orig_len), [], 1);
    W = W([floor(orig_len / 2) + 1:orig_len, 1:floor(orig_len / 2)]);
  end
  W = W * (new_len / orig_len);
  half = floor (orig_len / 2) + 1;
  Wr = W(end:-1:1);
  W(2:half) = (W(2:half) + Wr(1:half - 1)) / 2;
  W = W(1:half);
  shorter = new_len < orig_len;
  use_len = orig_len;
  if shorter
    use_len = new_len;
  end
  if mod (use_len, 2) == 0 && use_len / 2 + 1 <= half
    if shorter
      W(use_len / 2 + 1) = W(use_len / 2 + 1) * 2;
    else
      W(use_len / 2 + 1) = W(use_len / 2 + 1) * 0.5;
    end
  end
  N = orig_len;
  M = new_len;
  keep = floor (M / 2) + 1;
  t = min (keep, half);
  kk = min (M - keep, t - 1);
  Y = zeros (final_len, m);
  % Two real columns ride in one complex transform, each scaled by a power
  % of 2 to its largest value (so that the larger's rounding does not
  % reach the smaller).  The map from the old spectrum to the new one is
  % complex-linear: bin k and bin N - k go to bins k and M - k, weighted
  % alike; where the inverse real transform would keep only the real part
  % (the new Nyquist bin), both bins are averaged.
  for c = 1:2:m
    cols = c:min (c + 1, m);
    E = qel_filt_pad (X(:, cols), npads(1), npads(2), pad);
    sc = max (max (E, [], 1), -min (E, [], 1));
    sc(sc == 0) = 1;
    sc = pow2 (-ceil (log2 (sc)));
    if numel (cols) == 2
      Z = fft (complex (E(:, 1) * sc(1), E(:, 2) * sc(2)));
    else
      Z = fft (E * sc);
    end
    clear E;
    S = zeros (M, 1);
    S(1:t) = Z(1:t) .* W(1:t);
    if kk > 0
      S(M:-1:M - kk + 1) = Z(N:-1:N - kk + 1) .* W(2:kk + 1);
    end
    if mod (M, 2) == 0 && keep <= half
      S(keep) = W(keep) * (Z(keep) + Z(N - keep + 2)) / 2;
    end
    clear Z;
    y = ifft (S);
    y = y(rm1 + 1:M - rm2);
    Y(:, cols(1)) = real (y) / sc(1);
    if numel (cols) == 2
      Y(:, cols(2)) = imag (y) / sc(2);
    end
  end
end
