function s = qel_tag_until_nul (s)
%QEL_TAG_UNTIL_NUL  A FIFF string up to its first NUL byte (all of it without one).
  z = find (s == char (0), 1);
  if ~isempty (z)
    s = s(1:z - 1);
  end
end
