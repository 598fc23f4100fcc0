function n = qel_filt_ringing (sos)
%QEL_FILT_RINGING  How long a filter rings, as MNE-Python's estimate_ringing_samples counts it.
%
%   n = qel_filt_ringing (sos): the impulse response in chunks of 1000
%   samples, up to 100000; n is where it last stood above a thousandth of
%   its largest value, counted as MNE counts it.
  chunk = 1000;
  x = zeros (chunk, 1);
  x(1) = 1;
  zi = zeros (2, size (sos, 1));
  last_good = chunk;
  thresh = 0;
  for ii = 0:99
    h = x;
    for s = 1:size (sos, 1)
      [h, zi(:, s)] = filter (sos(s, 1:3), sos(s, 4:6), h, zi(:, s));
    end
    x(1) = 0;
    h = abs (h);
    thresh = max (0.001 * max (h), thresh);
    idx = find (h > thresh);
    if ~isempty (idx)
      last_good = idx(end) - 1;
    else
      n = (ii - 1) * chunk + last_good;
      return;
    end
  end
  qel_err_warn ('qel_core:ringing', 'could not properly estimate ringing for the filter');
  n = chunk * 100;
end
