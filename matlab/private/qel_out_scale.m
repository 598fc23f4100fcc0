function Y = qel_out_scale (X, d)
%QEL_OUT_SCALE  Each row of X times d, as numpy multiplies by a real array.
%
%   Y = qel_out_scale (X, d): d a column, one factor per row of X (such as
%   1 / cal).  numpy multiplies a complex X as the complex product with
%   d + 0i: (a d - b 0) + (a 0 + b d) i, so an infinite part gives NaN in
%   the other, where plain scaling would not; this does the same.
  if isreal (X)
    Y = X .* d;
  else
    a = real (X);
    b = imag (X);
    Y = complex (a .* d - b .* 0, a .* 0 + b .* d);
  end
end
