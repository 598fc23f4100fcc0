function qel_out_fiff (W, part)
%QEL_OUT_FIFF  The tags that open and close every FIFF file written.
%
%   qel_out_fiff (W, 'start'): the file id, the directory pointer and the
%   free list (both -1: none), as MNE-Python starts a file; the id holds
%   no time (as MNE's) and no machine.  qel_out_fiff (W, 'end'): the last
%   tag, a NOP whose next field ends the chain.
  C = qel_tag_codes ();
  if strcmp (part, 'start')
    qel_out_id (W, C.FIFF_FILE_ID);
    qel_out_tag (W, C.FIFF_DIR_POINTER, C.FIFFT_INT, -1, 'int32', 4);
    qel_out_tag (W, C.FIFF_FREE_LIST, C.FIFFT_INT, -1, 'int32', 4);
  else
    qel_out_tag (W, C.FIFF_NOP, C.FIFFT_VOID, [], 'int32', 0, C.FIFFV_NEXT_NONE);
  end
end
