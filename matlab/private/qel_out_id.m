function qel_out_id (W, kind)
%QEL_OUT_ID  An id tag (file or block id) as MNE-Python writes a new one.
%
%   qel_out_id (W, kind): version 1.4, no machine (MNE-Python puts its
%   network address there) and no time, as its ids without a date hold.
  C = qel_codes ();
  qel_out_tag (W, kind, C.FIFFT_ID_STRUCT, [C.FIFFC_VERSION, 0, 0, 0, C.FIFFV_NO_MEAS_DATE], 'int32', 4);
end
