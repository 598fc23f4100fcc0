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
  nyq = [];
  if mod (use_len, 2) == 0
    nyq = use_len / 2 + 1;
  end
  keep = floor (new_len / 2) + 1;
  Y = zeros (final_len, m);
  % Two real columns ride in one complex transform (each scaled by a power
  % of 2 to its largest value, so that the larger's rounding does not
  % reach the smaller); their spectra are told apart by symmetry.
  neg = [1, orig_len:-1:orig_len - half + 2];
  for c = 1:2:m
    cols = c:min (c + 1, m);
    E = qel_filt_pad (X(:, cols), npads(1), npads(2), pad);
    sc = max (max (E, [], 1), -min (E, [], 1));
    sc(sc == 0) = 1;
    sc = pow2 (-ceil (log2 (sc)));
    E = bsxfun (@times, E, sc);
    if numel (cols) == 1
      Z = fft (E);
      F = Z(1:half);
    else
      Z = fft (complex (E(:, 1), E(:, 2)));
      Zk = Z(1:half);
      Zn = conj (Z(neg));
      F = [(Zk + Zn) / 2, (Zk - Zn) * (-0.5i)];
    end
    clear E Z;
    if ~isempty (nyq) && nyq <= half
      if shorter
        F(nyq, :) = F(nyq, :) * 2;
      else
        F(nyq, :) = F(nyq, :) * 0.5;
      end
    end
    F = bsxfun (@times, F, W);
    % irfft to new_len: the first keep bins, zeros past the old ones, the
    % other half their conjugates.
    S = zeros (new_len, numel (cols));
    t = min (keep, half);
    S(1:t, :) = F(1:t, :);
    S(1, :) = real (S(1, :));
    if mod (new_len, 2) == 0
      S(keep, :) = real (S(keep, :));
      S(keep + 1:end, :) = conj (S(keep - 1:-1:2, :));
    else
      S(keep + 1:end, :) = conj (S(keep:-1:2, :));
    end
    if numel (cols) == 1
      y = real (ifft (S));
    else
      y = ifft (complex (real (S(:, 1)) - imag (S(:, 2)), imag (S(:, 1)) + real (S(:, 2))));
      y = [real(y), imag(y)];
    end
    Y(:, cols) = bsxfun (@rdivide, y(rm1 + 1:new_len - rm2, :), sc);
  end
end
