function s = qel_tag_text (Bs, p, n)
%QEL_TAG_TEXT  The n data bytes of the tag at p in Bs as a char row.
  C = qel_codes ();
  s = char (Bs(p + C.TAG_HEADER + 1:p + C.TAG_HEADER + n));
end
