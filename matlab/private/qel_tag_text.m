function s = qel_tag_text (Bs, p, n)
%QEL_TAG_TEXT  The n data bytes of the tag at p in Bs as a char row.
  s = char (Bs(p + 17:p + 16 + n));
end
