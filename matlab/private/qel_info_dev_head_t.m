function A = qel_info_dev_head_t (V, T, own, mi)
%QEL_INFO_DEV_HEAD_T  The device-to-head transform of a measurement info.
%
%   A = qel_info_dev_head_t (V, T, own, mi): a 4 x 4 matrix, or [].
%   As MNE-Python: a transform among the info's own tags (own) from device
%   to head, or the inverse of one from head to device; else the first
%   device-to-head transform of its one HPI-result block.
  C = qel_tag_codes ();
  dev_head = [C.FIFFV_COORD_DEVICE, C.FIFFV_COORD_HEAD];
  A = [];
  for i = own(T.kind(own) == C.FIFF_COORD_TRANS)
    [fr, M] = qel_tag_read (V, T, i, 'trans');
    if fr(1) == dev_head(1) && fr(2) == dev_head(2)     % fr: the module's 1 x 2 frames
      A = trans4 (M);
    elseif fr(1) == dev_head(2) && fr(2) == dev_head(1)
      A = inv (trans4 (M));
    end
  end
  if isempty (A)
    hr = qel_tag_find_blocks (T, C.FIFFB_HPI_RESULT, mi);
    if numel (hr) == 1
      for i = qel_tag_dir (T, hr, C.FIFF_COORD_TRANS)
        [fr, M] = qel_tag_read (V, T, i, 'trans');
        if fr(1) == dev_head(1) && fr(2) == dev_head(2)
          A = trans4 (M);
          break;
        end
      end
    end
  end
end

function A = trans4 (M)
  % The 4 x 4 transform of the module's 3 x 8 matrices (rotation stored row
  % by row, then the translation).
  A = [M(:, 1:3).', M(:, 4); 0, 0, 0, 1];
end
