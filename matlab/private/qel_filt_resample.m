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
%   trimmed of the padding, as MNE's _fft_resample (qel_filt_resample_plan
%   gives the lengths and weights).
  [n, m] = size (X);
  final_len = max (qel_tag_round_even (up / down * n), 1);
  if n == 0
    Y = X;
    return;
  end
  P = qel_filt_resample_plan (n, up, down, npad, window);
  npads = P.npads;
  rm1 = P.rm1;
  rm2 = P.rm2;
  W = P.W;
  half = numel (W);
  N = P.orig_len;
  M = P.new_len;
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
