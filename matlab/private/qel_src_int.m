function v = qel_src_int (src, T, i)
%QEL_SRC_INT  The first int32 of the data of tag i (an index into T).
  if T.size(i) < 4
    error ('qel_core:badFile', 'the integer tag at byte %d of %s is empty', T.pos(i), src.name);
  end
  C = qel_codes ();
  v = qel_be_int32 (qel_src_read (src, T.pos(i) + C.TAG_HEADER, 4));
end
