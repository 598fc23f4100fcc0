function tr = qel_trans_read (V, T, all)
%QEL_TRANS_READ  The coordinate transforms of a walked file, as read_trans finds them.
%
%   tr = qel_trans_read (V, T, false): the first FIFF_COORD_TRANS tag of
%   the file, in whatever block it lies (a -trans.fif, or a transform
%   inside an MNE block), as a struct from, to, trans (4 x 4).
%   tr = qel_trans_read (V, T, true): every one, a 1 x n struct array.
%   A file without one is qel_core:noTransform; a transform tag of
%   another type or size qel_core:badFile.
  C = qel_tag_codes ();
  idx = find (T.kind == C.FIFF_COORD_TRANS);
  if isempty (idx)
    error ('qel_core:noTransform', '%s holds no coordinate transform (it is not a -trans.fif file)', V.src.name);
  end
  if ~all
    idx = idx(1);
  end
  tr = repmat (struct ('from', 0, 'to', 0, 'trans', eye (4)), 1, numel (idx));
  for k = 1:numel (idx)
    i = idx(k);
    if T.type(i) ~= C.FIFFT_COORD_TRANS_STRUCT || T.size(i) < 104 || T.pos(i) + C.TAG_HEADER + 104 > T.len
      error ('qel_core:badFile', 'the transform tag at byte %d of %s has type %d and %d bytes; a transform has type %d and 104', ...
             T.pos(i), V.src.name, T.type(i), T.size(i), C.FIFFT_COORD_TRANS_STRUCT);
    end
    tr(k) = qel_info_transform (V, T, i);
  end
end
