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
    % the candidates in order, each looked up only when those before fail
    cands = [mi, mi, meas, meas, 0; C.FIFF_PARENT_BLOCK_ID, C.FIFF_BLOCK_ID, C.FIFF_BLOCK_ID, ...
             C.FIFF_PARENT_BLOCK_ID, C.FIFF_FILE_ID];
    for c = 1:size (cands, 2)
      t = qel_tag_dir (T, cands(1, c), cands(2, c));
      if ~isempty (t) && T.size(t(end)) >= C.ID_SIZE
        x = qel_tag_read (V, T, t(end), 'int32');
        d = x(4:5).';
        break;
      end
    end
  end
  if numel (d) == 2 && d(1) == 0 && d(2) == C.FIFFV_NO_MEAS_DATE   % isequal is slow
    d = [];
  end
end
