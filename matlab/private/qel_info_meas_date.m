function d = qel_info_meas_date (Bs, at, T, tags, meas, mi, src, off)
%QEL_INFO_MEAS_DATE  The measurement date [secs, usecs] of an info, or [].
%
%   d = qel_info_meas_date (Bs, at, T, tags, meas, mi, src, off): tags are
%   the info's date tags; Bs holds the info block's span from byte off of
%   src.  Without a date tag, the time stamp of the first id found, as
%   MNE-Python does: the info block's parent id, its own id, the
%   measurement's id, its parent id, then the file id.
  C = qel_codes ();
  if ~isempty (tags) && T.size(tags(end)) >= 4
    x = qel_core (C.CMD_INT32, Bs, at (tags(end)));
    if numel (x) == 1
      d = [x(1), 0];
    else
      d = x(1:2).';
    end
  else
    d = [];
    cands = {qel_dir(T, mi, C.FIFF_PARENT_BLOCK_ID), qel_dir(T, mi, C.FIFF_BLOCK_ID), ...
             qel_dir(T, meas, C.FIFF_BLOCK_ID), qel_dir(T, meas, C.FIFF_PARENT_BLOCK_ID), ...
             qel_dir(T, 0, C.FIFF_FILE_ID)};
    for c = 1:numel (cands)
      t = cands{c};
      if ~isempty (t) && T.size(t(end)) >= C.ID_SIZE
        i = t(end);
        n = C.TAG_HEADER + C.ID_SIZE;
        if T.pos(i) - off >= 0 && T.pos(i) - off + n <= numel (Bs)
          x = qel_core (C.CMD_INT32, Bs, at (i));
        else
          x = qel_core (C.CMD_INT32, qel_src_read (src, T.pos(i), n), 0);
        end
        d = x(4:5).';
        break;
      end
    end
  end
  if isequal (d, [0, C.FIFFV_NO_MEAS_DATE])
    d = [];
  end
end
