function id = qel_info_id (V, T, t)
%QEL_INFO_ID  A file or block id as MNE-Python reads it, or [].
%
%   id = qel_info_id (V, T, t): the last of the id tags t as a struct
%   version, machid (2 x 1), secs, usecs; [] without a tag or for one too
%   short to hold an id.
  C = qel_tag_codes ();
  id = [];
  if isempty (t) || T.size(t(end)) < C.ID_SIZE
    return;
  end
  x = qel_tag_read (V, T, t(end), 'int32');
  id = struct ('version', x(1), 'machid', x(2:3), 'secs', x(4), 'usecs', x(5));
end
