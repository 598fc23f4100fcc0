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
  % Header and value are int32: one write (these are the most common tags).
  count = fwrite (W.fid, [tag; C.FIFFT_INT; 4; 0; kind], 'int32');
  if count ~= 5
    qel_out_count (W, count, 5);
  end
end
