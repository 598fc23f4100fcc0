function P = qel_filt_resample_plan (n, up, down, npad, window)
%QEL_FILT_RESAMPLE_PLAN  The lengths and spectral weights of an FFT resampling, as MNE-Python's _fft_resample.
%
%   P = qel_filt_resample_plan (n, up, down, npad, window): for signals
%   of n samples (n > 0) to round (n x up / down): P.npads, the samples
%   added at each end (npad each, or for 'auto' to the next power of 2
%   above n plus up to 200 samples); P.orig_len and P.new_len, the padded
%   lengths at the old and the new rate; P.final_len; P.rm1 and P.rm2,
%   the padding cut at the new rate; P.W, the weights of the old
%   spectrum's bins 0 .. floor (orig_len / 2): the window (centred on
%   0 Hz, folded onto its half; 'boxcar' is flat) times new over old
%   length, the bin at the new Nyquist doubled (or halved).
  ratio = up / down;
  final_len = max (qel_tag_round_even (ratio * n), 1);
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
  P = struct ('npads', npads, 'orig_len', orig_len, 'new_len', new_len, 'final_len', final_len, ...
              'rm1', rm1, 'rm2', new_len - final_len - rm1, 'W', W);
end
