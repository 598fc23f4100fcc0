function tr = qel_info_transform (V, T, t)
%QEL_INFO_TRANSFORM  A coordinate transform tag as a struct from, to,
%  trans (4 x 4, the stored rotation and translation; the stored inverse
%  is not used, as MNE-Python uses it not).
  [fr, M] = qel_tag_read (V, T, t, 'trans');
  tr = struct ('from', fr(1), 'to', fr(2), 'trans', [M(:, 1:3).', M(:, 4); 0, 0, 0, 1]);
end
