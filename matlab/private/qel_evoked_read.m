function ev = qel_evoked_read (src, T)
%QEL_EVOKED_READ  Every evoked data set of a file, as stored: qel_read_evoked's sets before picks.
%
%   ev = qel_evoked_read (src, T): src the file opened (qel_src_open) and T
%   its tags (qel_src_tags); src is closed here.  ev is a 1 x nsets struct
%   array of qel_evoked_set results, in file order: no projection and no
%   baseline correction made.  A file with no processed-data block or no
%   evoked set in it is qel_core:noEvoked.
  R = qel_raw_open (src.name, 'info', src, T);
  closer = onCleanup (@() qel_raw_close (R));
  P = R.parts(1);
  C = qel_tag_codes ();
  [~, note] = qel_tag_file_kind (T);
  if isempty (qel_tag_find_blocks (T, C.FIFFB_PROCESSED_DATA, P.meas))
    error ('qel_core:noEvoked', '%s holds no processed-data block%s', P.src.name, note);
  end
  sets = qel_tag_find_blocks (T, C.FIFFB_EVOKED, P.meas);
  if isempty (sets)
    error ('qel_core:noEvoked', '%s holds no evoked data set%s', P.src.name, note);
  end
  ev = struct ('comment', {}, 'nave', {}, 'kind', {}, 'first', {}, 'last', {}, ...
               'times', {}, 'data', {}, 'baseline', {}, 'info', {});
  for s = 1:numel (sets)
    ev(end + 1) = qel_evoked_set (P, R.info, sets(s), s);
  end
end
