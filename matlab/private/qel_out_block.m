function qel_out_block (W, kind, what)
%QEL_OUT_BLOCK  The tag that starts or ends a block.
%
%   qel_out_block (W, kind, 'start'): a block start of block kind kind.
%   qel_out_block (W, kind, 'end'): its end.
  C = qel_tag_codes ();
  tag = C.FIFF_BLOCK_END;
  if strcmp (what, 'start')
    tag = C.FIFF_BLOCK_START;
  end
  qel_out_tag (W, tag, C.FIFFT_INT, kind, 'int32', 4);
end
