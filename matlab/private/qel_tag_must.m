function t = qel_tag_must (t, what, name)
%QEL_TAG_MUST  A tag that must be there: t itself, or qel_core:badFile.
%
%   t = qel_tag_must (t, what, name): t is a tag index or []; [] is the
%   error "WHAT has no NAME" (what names the object and its file).
  if isempty (t)
    error ('qel_core:badFile', '%s has no %s', what, name);
  end
end
