function v = qel_tag_scalar (Bs, at, T, tags, code, dflt)
%QEL_TAG_SCALAR  The first value of the last of some tags, or a default.
%
%   v = qel_tag_scalar (Bs, at, T, tags, code, dflt): tags are indices into
%   T (a later tag overrides an earlier one, as in MNE-Python), code the
%   payload command (17 int32, 18 float), at maps a tag index to its
%   position in Bs.  dflt when there is no tag or it holds no value.
  v = dflt;
  if isempty (tags)
    return;
  end
  i = tags(end);
  if T.size(i) < 4
    return;
  end
  x = qel_core (code, Bs, at (i));
  v = x(1);
end
