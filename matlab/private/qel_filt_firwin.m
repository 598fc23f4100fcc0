function h = qel_filt_firwin (N, freq, gain, window, sfreq)
%QEL_FILT_FIRWIN  The taps of a windowed-sinc FIR filter, as MNE-Python's firwin design.
%
%   h = qel_filt_firwin (N, freq, gain, window, sfreq): N taps (odd), freq the
%   band edges from 0 to 1 (Nyquist), gain 0 or 1 at each.  From Nyquist
%   down, each change of gain adds or takes off a low-pass of its own
%   length (the window's length factor over half the transition, odd), cut
%   in the middle of the transition and scaled to unit gain at 0 Hz,
%   centred in the N taps.  A transition too narrow for N taps is the error
%   qel_core:badArgument.
  factor = struct ('hann', 3.1, 'hamming', 3.3, 'blackman', 5.0);
  h = zeros (1, N);
  if gain(end) == 1
    h((N + 1) / 2) = 1;
  end
  prev_f = freq(end);
  prev_g = gain(end);
  for k = numel (freq) - 1:-1:1
    f = freq(k);
    g = gain(k);
    if g ~= prev_g
      transition = (prev_f - f) / 2;
      n = qel_tag_round_even (factor.(window) / transition);
      n = n + (1 - mod (n, 2));
      if n > N
        error ('qel_core:badArgument', ...
               'filter_length (%d) is too short for a %.2f Hz transition band, which needs %d samples', ...
               N, transition * sfreq / 2, n);
      end
      c = (prev_f + f) / 2;
      m = (0:n - 1) - 0.5 * (n - 1);
      x = c * m;
      y = pi * x;
      y(x == 0) = pi * 1e-20;
      lp = c * (sin (y) ./ y);
      lp = lp .* qel_filt_window (window, n);
      lp = lp / qel_filt_sum (lp);
      off = (N - n) / 2;
      if g == 0
        h(off + 1:N - off) = h(off + 1:N - off) - lp;
      else
        h(off + 1:N - off) = h(off + 1:N - off) + lp;
      end
    end
    prev_g = g;
    prev_f = f;
  end
end
