function s = qel_evoked_np_sum (x)
%QEL_EVOKED_NP_SUM  The sum of a vector as numpy's sum adds it.
%
%   s = qel_evoked_np_sum (x): numpy's pairwise sum of the values of x in
%   order (combine_evoked's sums over the sets): fewer than 8 one by one
%   from 0; up to 128 in eight running sums joined in pairs, then the
%   rest one by one; more, the sums of two parts, the first a multiple
%   of 8 long.
  x = reshape (double (x), 1, []);
  n = numel (x);
  if n < 8
    s = 0;
    for v = x
      s = s + v;
    end
  elseif n <= 128
    m = n - mod (n, 8);
    r = x(1:8);
    for i = 9:8:m
      r = r + x(i:i + 7);
    end
    s = ((r(1) + r(2)) + (r(3) + r(4))) + ((r(5) + r(6)) + (r(7) + r(8)));
    for v = x(m + 1:n)
      s = s + v;
    end
  else
    h = floor (n / 2);
    h = h - mod (h, 8);
    s = qel_evoked_np_sum (x(1:h)) + qel_evoked_np_sum (x(h + 1:n));
  end
end
