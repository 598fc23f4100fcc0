function d = qel_info_meas_date (V, T, tags, meas, mi)
%QEL_INFO_MEAS_DATE  The measurement date [secs, usecs] of an info, or [].
%
%   d = qel_info_meas_date (V, T, tags, meas, mi): tags are the info's date
%   tags, V its span (qel_src_span).  Without a date tag, the time stamp of the
%   first id found, as MNE-Python does: the info block's parent id, its own
%   id, the measurement's id, its parent id, then the file id (which may
%   lie outside the span; qel_tag_read reads it from the file).
%   An id's or date's zero seconds with FIFFV_NO_MEAS_DATE mean no date.
  C = qel_tag_codes ();
  if ~isempty (tags) && T.size(tags(end)) >= 4
    x = qel_tag_read (V, T, tags(end), 'int32');
    if numel (x) == 1
      d = [x(1), 0];
    else
      d = x(1:2).';
    end
  else
    d = [];
    cands = {qel_tag_dir(T, mi, C.FIFF_PARENT_BLOCK_ID), qel_tag_dir(T, mi, C.FIFF_BLOCK_ID), ...
             qel_tag_dir(T, meas, C.FIFF_BLOCK_ID), qel_tag_dir(T, meas, C.FIFF_PARENT_BLOCK_ID), ...
             qel_tag_dir(T, 0, C.FIFF_FILE_ID)};
    for c = 1:numel (cands)
      t = cands{c};
      if ~isempty (t) && T.size(t(end)) >= C.ID_SIZE
        x = qel_tag_read (V, T, t(end), 'int32');
        d = x(4:5).';
        break;
      end
    end
  end
  if isequal (d, [0, C.FIFFV_NO_MEAS_DATE])
    d = [];
  end
end
