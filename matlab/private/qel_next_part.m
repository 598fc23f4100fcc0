function next = qel_next_part (src, T, seen)
%QEL_NEXT_PART  The file of the next part of a split set, checked, or ''.
%
%   next = qel_next_part (src, T, seen): the next part that src (T
%   its tags) names (see qel_next_file), which must exist and must not be
%   one of the names in the cell seen, the parts read so far: a part that
%   names itself or an earlier one would be read forever.
  next = qel_next_file (src, T);
  if isempty (next)
    return;
  end
  if ~exist (next, 'file')
    error ('qel_core:missingSplit', '%s goes on in %s, which does not exist', src.name, next);
  end
  if any (strcmp (next, seen))
    error ('qel_core:badFile', '%s goes on in %s, a part already read', src.name, next);
  end
end
