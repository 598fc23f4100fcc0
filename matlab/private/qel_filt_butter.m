function sos = qel_filt_butter (N, Wn, btype)
%QEL_FILT_BUTTER  A digital Butterworth filter's second-order sections, as SciPy's iirfilter makes them.
%
%   sos = qel_filt_butter (N, Wn, btype): order N, Wn the edges as parts
%   of Nyquist (one for 'lowpass' and 'highpass', two for 'bandpass' and
%   'bandstop').  The analog prototype's poles, the edges pre-warped
%   (4 tan (pi Wn / 2)), moved to the band, mapped by the bilinear
%   transform at fs 2, then paired into sections as zpk2sos pairs them
%   ('nearest': the pole nearest the unit circle last, with its nearest
%   zeros).
  m = -N + 1:2:N - 1;
  p = -exp (1i * pi * m / (2 * N));
  z = zeros (1, 0);
  k = 1;
  w = 4 * tan (pi * Wn / 2);
  switch btype
    case 'lowpass'
      deg = numel (p);
      p = w * p;
      k = k * w ^ deg;
    case 'highpass'
      deg = numel (p);
      k = k * real (prod (-z) / prod (-p));
      p = w ./ p;
      z = [z, zeros(1, deg)];
    case 'bandpass'
      bw = w(2) - w(1);
      wo = sqrt (w(1) * w(2));
      deg = numel (p);
      p = p * bw / 2;
      s = sqrt (p .^ 2 - wo ^ 2);
      p = [p + s, p - s];
      z = [z, zeros(1, deg)];
      k = k * bw ^ deg;
    case 'bandstop'
      bw = w(2) - w(1);
      wo = sqrt (w(1) * w(2));
      deg = numel (p);
      k = k * real (prod (-z) / prod (-p));
      p = (bw / 2) ./ p;
      s = sqrt (p .^ 2 - wo ^ 2);
      p = [p + s, p - s];
      z = [z, repmat(1i * wo, 1, deg), repmat(-1i * wo, 1, deg)];
  end
  % Bilinear transform at fs = 2.
  deg = numel (p) - numel (z);
  k = k * real (prod (4 - z) / prod (4 - p));
  z = [(4 + z) ./ (4 - z), -ones(1, deg)];
  p = (4 + p) ./ (4 - p);
  sos = qel_filt_zpk2sos (z, p, k);
end
