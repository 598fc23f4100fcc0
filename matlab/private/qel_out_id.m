function qel_out_id (W, kind, id)
%QEL_OUT_ID  An id tag (file or block id).
%
%   qel_out_id (W, kind): a new id as MNE-Python writes one: version 1.4,
%   no machine (MNE-Python puts its network address there) and no time, as
%   its ids without a date hold.
%   qel_out_id (W, kind, id): the id struct id (version, machid, secs,
%   usecs, as qel_read_info gives them) as it is.
  C = qel_tag_codes ();
  if nargin < 3
    x = [C.FIFFC_VERSION, 0, 0, 0, C.FIFFV_NO_MEAS_DATE];
  else
    x = [id.version, reshape(id.machid(1:2), 1, []), id.secs, id.usecs];
  end
  qel_out_tag (W, kind, C.FIFFT_ID_STRUCT, x, 'int32', 4);
end
