function v = qel_src_int (src, T, i)
%QEL_SRC_INT  The first value of tag i (an index into T), read from the source.
%
%   Decoded by the tag's own type, as qel_tag_number, and made whole as
%   qel_whole; a tag that holds no number is the error qel_core:badFile.
  C = qel_codes ();
  n = min (T.size(i), 8);
  v = [];
  if n >= 0
    v = qel_tag_number (qel_src_read (src, T.pos(i), C.TAG_HEADER + n), 0, T.type(i), n);
  end
  if isempty (v)
    error ('qel_core:badFile', 'the tag at byte %d of %s (kind %d, type %d) holds no number', ...
           T.pos(i), src.name, T.kind(i), T.type(i));
  end
  v = qel_whole (v, T, i);
end
