function qel_out_ref (W, role, name, num, id)
%QEL_OUT_REF  A reference block: to the part before or after in a split set.
%
%   qel_out_ref (W, role, name, num, id): the role (C.FIFFV_ROLE_PREV_FILE
%   or _NEXT_FILE), the file name name, the file id id (a struct as
%   qel_out_id takes it; none for []) and the part number num.
  C = qel_tag_codes ();
  qel_out_block (W, C.FIFFB_REF, 'start');
  qel_out_int (W, C.FIFF_REF_ROLE, role);
  qel_out_tag (W, C.FIFF_REF_FILE_NAME, C.FIFFT_STRING, double (qel_out_latin1 (name, 'a part''s name')), 'uint8', 1);
  if ~isempty (id)
    qel_out_id (W, C.FIFF_REF_FILE_ID, id);
  end
  qel_out_int (W, C.FIFF_REF_FILE_NUM, num);
  qel_out_block (W, C.FIFFB_REF, 'end');
end
