function s = qel_filt_sum (x)
%QEL_FILT_SUM  The sum of a vector in NumPy's pairwise order.
%
%   s = qel_filt_sum (x): numpy.sum of a float64 vector, bit for bit (eight
%   running sums in blocks up to 128 values, halves above that), so that a
%   design scaled by its sum is NumPy's to the last bit.
  x = reshape (x, 1, []);
  n = numel (x);
  if n < 8
    s = 0;
    for i = 1:n
      s = s + x(i);
    end
  elseif n <= 128
    m = n - mod (n, 8);
    r = sum (reshape (x(1:m), 8, []), 2);
    % sum along the rows of an 8 x k block adds each lane in order.
    s = ((r(1) + r(2)) + (r(3) + r(4))) + ((r(5) + r(6)) + (r(7) + r(8)));
    for i = m + 1:n
      s = s + x(i);
    end
  else
    h = floor (n / 2);
    h = h - mod (h, 8);
    s = qel_filt_sum (x(1:h)) + qel_filt_sum (x(h + 1:n));
  end
end
