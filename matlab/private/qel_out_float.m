function qel_out_float (W, kind, v)
%QEL_OUT_FLOAT  A float tag (float32) of every value of v; none for [].
%
%   qel_out_float (W, kind, v)
  if ~isempty (v)
    C = qel_tag_codes ();
    qel_out_tag (W, kind, C.FIFFT_FLOAT, double (v(:)), 'float32', 4);
  end
end
