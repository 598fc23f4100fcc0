function out = qel_filt_fir_rows (data, rows, on, off, h, phase, pad)
%QEL_FILT_FIR_ROWS  Rows of a channels x times matrix filtered by FIR taps, span by span.
%
%   out = qel_filt_fir_rows (data, rows, on, off, h, phase, pad): data
%   with the rows rows filtered over each span on(s) + 1 .. off(s) apart
%   (h{s} its taps), as qel_filt_fir_apply filters a column: the span
%   extended by qel_filt_pad, convolved, the delay taken out.  The work
%   goes by blocks of times for groups of rows (overlap-save: each block
%   of the output from the input it needs), so that the data are read and
%   written where they lie and the temporaries stay near 48 MB; out is the
%   one new matrix.  Where the module qel_oct_read is on the path (Octave)
%   it does the same work in one pass, writing the new matrix once.
  if isa (data, 'double') || isa (data, 'single')
    taps = h;
    if strcmp (phase, 'zero-double')
      for s = 1:numel (h)
        taps{s} = conv (reshape (h{s}, [], 1), flipud (reshape (h{s}, [], 1)));
      end
    end
    [out, done] = qel_src_oct_read ('filt_fir', data, rows, on, off, taps, phase, pad);
    if done
      return;
    end
  end
  out = data;
  for s = 1:numel (on)
    taps = reshape (h{s}, [], 1);
    if strcmp (phase, 'zero-double')
      taps = conv (taps, flipud (taps));
    end
    n = off(s) - on(s);
    nh = numel (taps);
    if n == 0
      continue;
    end
    if nh == 1
      out(rows, on(s) + 1:off(s)) = cast (double (data(rows, on(s) + 1:off(s))) * taps, class (out));
      continue;
    end
    n_edge = max (min (nh, n) - 1, 0);
    n_x = n + 2 * n_edge;
    shift = n_edge;
    if ~strcmp (phase, 'linear')
      shift = shift + floor ((nh - 1) / 2);
    end
    N = 2 .^ (ceil (log2 (2 * nh - 1)):max (ceil (log2 (n_x + nh - 1)), ceil (log2 (2 * nh - 1))));
    [~, i] = min (ceil (n ./ (N - nh + 1)) .* N .* (log2 (N) + 1));
    n_fft = N(i);
    L = n_fft - nh + 1;
    H = fft (taps, n_fft);
    G = 2 * max (1, floor (48e6 / (n_fft * 8 * 6 * 2)));
    G = min (G, numel (rows) + mod (numel (rows), 2));
    t0 = on(s);
    for r = 1:G:numel (rows)
      g = rows(r:min (r + G - 1, numel (rows)));
      q = numel (g);
      head = double (data(g, t0 + 1:t0 + min (n, n_edge + 1))).';
      tail = double (data(g, t0 + n - min (n, n_edge + 1) + 1:t0 + n)).';
      left = qel_filt_pad (head, n_edge, 0, pad);
      left = left(1:n_edge, :);
      right = qel_filt_pad (tail, 0, n_edge, pad);
      right = right(end - n_edge + 1:end, :);
      odd = mod (q, 2) == 1;
      for a = 0:L:n - 1
        % x_ext positions p0 .. p0 + n_fft - 1 (0-based): pads, data, zeros.
        p0 = a + shift - (nh - 1);
        if p0 >= n_edge && p0 + n_fft <= n_edge + n && ~odd
          IN = double (data(g, t0 + p0 - n_edge + 1:t0 + p0 - n_edge + n_fft)).';
        else
          IN = zeros (n_fft, q + odd);
          p = max (p0, 0):min (p0 + n_fft - 1, n_edge - 1);
          IN(p - p0 + 1, 1:q) = left(p + 1, :);
          p = max (p0, n_edge):min (p0 + n_fft - 1, n_edge + n - 1);
          if ~isempty (p)
            IN(p - p0 + 1, 1:q) = double (data(g, t0 + p(1) - n_edge + 1:t0 + p(end) - n_edge + 1)).';
          end
          p = max (p0, n_edge + n):min (p0 + n_fft - 1, n_x - 1);
          IN(p - p0 + 1, 1:q) = right(p - n_edge - n + 1, :);
        end
        % Two real rows in one complex signal (the taps are real).  A pair
        % of very unequal size is scaled by powers of 2 first, so that the
        % rounding of the larger does not reach the smaller.
        sc = max (max (IN, [], 1), -min (IN, [], 1));
        sc(sc == 0) = 1;
        ratio = sc(1:2:end) ./ sc(2:2:end);
        scaled = any (ratio > 1e4 | ratio < 1e-4);
        if scaled
          sc = pow2 (-ceil (log2 (sc)));
          IN = bsxfun (@times, IN, sc);
        end
        Z = complex (IN(:, 1:2:end), IN(:, 2:2:end));
        clear IN;
        Z = ifft (bsxfun (@times, fft (Z), H));
        m = min (L, n - a);
        Z = Z(nh:nh + m - 1, :).';
        R = zeros (q + odd, m);
        R(1:2:end, :) = real (Z);
        R(2:2:end, :) = imag (Z);
        clear Z;
        if scaled
          R = bsxfun (@rdivide, R, sc');
        end
        if odd
          R(end, :) = [];
        end
        out(g, t0 + a + 1:t0 + a + m) = cast (R, class (out));
      end
    end
  end
end
