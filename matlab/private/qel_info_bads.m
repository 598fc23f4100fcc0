function bads = qel_info_bads (V, T, mi, rename, names)
%QEL_INFO_BADS  The bad channels of a measurement info, as MNE-Python.
%
%   bads = qel_info_bads (V, T, mi, rename, names): 1 x n cell, the
%   name list of the last bad-channels block in block mi, stand-in names
%   renamed to the long ones (rename, from qel_channels), keeping only
%   names of channels that exist (names).
  C = qel_codes ();
  bads = cell (1, 0);
  for b = qel_find_blocks (T, C.FIFFB_MNE_BAD_CHANNELS, mi)
    t = qel_dir (T, b, C.FIFF_MNE_CH_NAME_LIST);
    if ~isempty (t)
      bads = qel_split_names (qel_tag (V, T, t(1), 'text'));
    end
  end
  bads = qel_rename (bads, rename);
  bads = bads(ismember (bads, names));
end
