function qel_out_dig (W, dig)
%QEL_OUT_DIG  A digitized-point tag per point: kind, ident, then r as float.
%
%   qel_out_dig (W, dig): dig a struct array of kind, ident and r (3 values).
  C = qel_tag_codes ();
  for d = reshape (dig, 1, [])
    count = fwrite (W.fid, [C.FIFF_DIG_POINT; C.FIFFT_DIG_POINT_STRUCT; 20; 0; d.kind; d.ident], 'int32');
    count = count + fwrite (W.fid, d.r(1:3), 'float32');
    qel_out_count (W, count, 9);
  end
end
