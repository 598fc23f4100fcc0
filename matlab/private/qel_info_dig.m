function dig = qel_info_dig (V, T, mi)
%QEL_INFO_DIG  The digitized points of a measurement info, as MNE-Python.
%
%   dig = qel_info_dig (V, T, mi): 1 x n struct (kind, ident, r,
%   coord_frame), the points of the info's one Isotrak block in file order,
%   all in the frame its coordinate-frame tag gives (head without one).
  C = qel_tag_codes ();
  dig = struct ('kind', {}, 'ident', {}, 'r', {}, 'coord_frame', {});
  iso = qel_tag_find_blocks (T, C.FIFFB_ISOTRAK, mi);
  if numel (iso) ~= 1
    return;
  end
  d = qel_tag_dir (T, iso, [C.FIFF_DIG_POINT, C.FIFF_MNE_COORD_FRAME]);
  frame = C.FIFFV_COORD_HEAD;
  cf = d(T.kind(d) == C.FIFF_MNE_COORD_FRAME);
  if ~isempty (cf)
    frame = qel_tag_read (V, T, cf, 'whole', frame);
  end
  pts = qel_tag_read (V, T, d(T.kind(d) == C.FIFF_DIG_POINT), 'dig');
  n = size (pts, 2);
  dig = struct ('kind', num2cell (pts(1, :)), 'ident', num2cell (pts(2, :)), ...
                'r', mat2cell (pts(3:5, :), 3, ones (1, n)), 'coord_frame', frame);
  dig = reshape (dig, 1, n);
end
