function parts = qel_src_set (F, read, check, src, T)
%QEL_SRC_SET  Open, walk and read every part of a split set (a recording or epochs), in one loop.
%
%   parts = qel_src_set (F, read, check)
%   parts = qel_src_set (F, read, check, src, T)
%
%   From the first part F, each part is opened and walked
%   (qel_src_part_open) and read: [item, more] = read (src, T, parts),
%   parts the ones before (none for the first); more false ends the set
%   there.  A later part must be of the set of the one before
%   (qel_src_same_set); then check (parts), the last of them the new one,
%   refuses it or not.  The next part is the one its reference names
%   (qel_src_next_part).  parts(j) has src, name, T and item.  src and T,
%   when given, are F already opened and walked: the first part, which
%   the set owns from then on.  On an error every source opened is closed
%   (src too); else close them with qel_src_set_close.
  parts = struct ('src', {}, 'name', {}, 'T', {}, 'item', {});
  try
    name = F;
    while true
      if ~isempty (parts)
        [src, T] = qel_src_part_open (name, parts(1).src.name);
      elseif nargin < 5
        [src, T] = qel_src_part_open (name, '');
      end
      parts(end + 1).src = src;
      parts(end).name = name;
      parts(end).T = T;
      [item, more] = read (src, T, parts(1:end - 1));
      parts(end).item = item;
      if ~more
        break;
      end
      if numel (parts) > 1
        qel_src_same_set (parts(end - 1).src, parts(end - 1).T, src, T, parts(1).src.name);
        check (parts);
      end
      next = qel_src_next_part (src, T, {parts.name});
      if isempty (next)
        break;
      end
      name = next;
    end
  catch err
    qel_src_set_close (parts);
    rethrow (err);
  end
end
