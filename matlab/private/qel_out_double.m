function qel_out_double (W, kind, v)
%QEL_OUT_DOUBLE  A double tag (float64) of every value of v; none for [].
%
%   qel_out_double (W, kind, v)
  if ~isempty (v)
    C = qel_tag_codes ();
    qel_out_tag (W, kind, C.FIFFT_DOUBLE, double (v(:)), 'float64', 8);
  end
end
