function bads = qel_info_bads (V, T, mi, rename, names)
%QEL_INFO_BADS  The bad channels of a measurement info, as MNE-Python.
%
%   bads = qel_info_bads (V, T, mi, rename, names): 1 x n cell, the
%   name list of the last bad-channels block in block mi, stand-in names
%   renamed to the long ones (rename, from qel_info_channels), keeping only
%   names of channels that exist (names; every name when names is not
%   given, as a covariance's bads are read).
  C = qel_tag_codes ();
  bads = cell (1, 0);
  for b = qel_tag_find_blocks (T, C.FIFFB_MNE_BAD_CHANNELS, mi)
    t = qel_tag_dir (T, b, C.FIFF_MNE_CH_NAME_LIST);
    if ~isempty (t)
      bads = qel_tag_split_names (qel_tag_read (V, T, t(1), 'text'));
    end
  end
  bads = qel_info_long_names (bads, rename);
  if nargin > 4 && ~isempty (bads)          % ismember is slow; none is the common case
    bads = bads(ismember (bads, names));
  end
end
