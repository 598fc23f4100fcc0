function M = qel_tag_matrix (Bs, p, type, what)
%QEL_TAG_MATRIX  A two-dimensional int32 or float matrix tag as written.
%
%   M = qel_tag_matrix (Bs, p, type, what) for the tag at position p of
%   the given FIFF type: rows x columns, through qel_core(20) (which gives
%   the transpose).
  C = qel_codes ();
  et = mod (type, C.FIFFT_MATRIX_CODE);
  if et ~= C.FIFFT_INT && et ~= C.FIFFT_FLOAT
    error ('qel_core:unsupported', '%s: the matrix tag at byte %d has element type %d; int32 (3) and float (4) are read', ...
           what, p, et);
  end
  M = qel_core (C.CMD_MATRIX, Bs, p).';
end
