function v = qel_tag_scalar (Bs, at, T, tags, dflt, whole)
%QEL_TAG_SCALAR  The first value of the last of some tags, or a default.
%
%   v = qel_tag_scalar (Bs, at, T, tags, dflt): tags are indices into T (a
%   later tag overrides an earlier one, as in MNE-Python), at maps a tag
%   index to its position in Bs.  The value is decoded by the tag's own
%   type (qel_tag_number); dflt when there is no tag or it holds no number.
%   v = qel_tag_scalar (..., 'whole') for a count or code: a float value is
%   truncated toward zero, as MNE-Python's int() does, and one that is not
%   finite is the error qel_core:badFile.
  v = dflt;
  if isempty (tags)
    return;
  end
  i = tags(end);
  x = qel_tag_number (Bs, at (i), T.type(i), T.size(i));
  if isempty (x)
    return;
  end
  if nargin > 5
    x = qel_whole (x, T, i);
  end
  v = x;
end
