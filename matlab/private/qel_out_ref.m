function n = qel_out_ref (W, role, name, num, id)
%QEL_OUT_REF  A reference block: to the part before or after in a split set.
%
%   qel_out_ref (W, role, name, num, id): the role (C.FIFFV_ROLE_PREV_FILE
%   or _NEXT_FILE), the file name name (Latin-1), the file id id (a struct
%   as qel_out_id takes it; none for []) and the part number num.
%   n = qel_out_ref ([], role, name, num, id): the bytes it writes, for
%   laying out parts before any is made (a scratch file per part costs
%   more than the rest of a part's layout).
  C = qel_tag_codes ();
  bytes = qel_out_latin1 (name, 'a part''s name');
  if isempty (W)
    % Four int tags, the name, the id's five ints: each after a 16-byte header.
    n = 4 * (16 + 4) + 16 + numel (bytes) + ~isempty (id) * (16 + 20);
    return;
  end
  qel_out_block (W, C.FIFFB_REF, 'start');
  qel_out_int (W, C.FIFF_REF_ROLE, role);
  qel_out_tag (W, C.FIFF_REF_FILE_NAME, C.FIFFT_STRING, double (bytes), 'uint8', 1);
  if ~isempty (id)
    qel_out_id (W, C.FIFF_REF_FILE_ID, id);
  end
  qel_out_int (W, C.FIFF_REF_FILE_NUM, num);
  qel_out_block (W, C.FIFFB_REF, 'end');
end
