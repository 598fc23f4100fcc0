function qel_out_float (W, kind, v, prec)
%QEL_OUT_FLOAT  A float tag of every value of v; none for [].
%
%   qel_out_float (W, kind, v): float32 (FIFFT_FLOAT).
%   qel_out_float (W, kind, v, 'double'): float64 (FIFFT_DOUBLE).
  if isempty (v)
    return;
  end
  C = qel_tag_codes ();
  if nargin > 3 && strcmp (prec, 'double')
    qel_out_tag (W, kind, C.FIFFT_DOUBLE, double (v(:)), 'float64', 8);
  else
    qel_out_tag (W, kind, C.FIFFT_FLOAT, double (v(:)), 'float32', 4);
  end
end
