function qel_comp_write (W, comps)
%QEL_COMP_WRITE  The CTF compensation block, as MNE-Python writes it.
%
%   qel_comp_write (W, comps): comps as qel_comp_read gives them; per
%   matrix its kind, the calibrated flag (when saved calibrated) and a
%   named matrix (counts, row and column names, the data as float).
%   Matrices kept uncalibrated are stored as read: the calibration undone
%   in numpy's order, (1 / row x matrix) x 1 / column.  Nothing for none.
%   The names are written as given (the channel records' names).
  if isempty (comps)
    return;
  end
  C = qel_tag_codes ();
  what = 'the info''s value';
  qel_out_block (W, C.FIFFB_MNE_CTF_COMP, 'start');
  for c = reshape (comps, 1, [])
    qel_out_block (W, C.FIFFB_MNE_CTF_COMP_DATA, 'start');
    qel_out_int (W, C.FIFF_MNE_CTF_COMP_KIND, c.ctfkind, what);
    if c.save_calibrated
      qel_out_int (W, C.FIFF_MNE_CTF_COMP_CALIBRATED, 1);
    end
    m = c.data;
    x = m.data;
    if ~c.save_calibrated
      x = bsxfun (@times, bsxfun (@times, 1 ./ c.rowcals(:), x), 1 ./ reshape (c.colcals, 1, []));
    end
    qel_out_block (W, C.FIFFB_MNE_NAMED_MATRIX, 'start');
    qel_out_int (W, C.FIFF_MNE_NROW, m.nrow, what);
    qel_out_int (W, C.FIFF_MNE_NCOL, m.ncol, what);
    if ~isempty (m.row_names)
      qel_out_string (W, C.FIFF_MNE_ROW_NAMES, strjoin (reshape (m.row_names, 1, []), ':'));
    end
    if ~isempty (m.col_names)
      qel_out_string (W, C.FIFF_MNE_COL_NAMES, strjoin (reshape (m.col_names, 1, []), ':'));
    end
    qel_out_matrix (W, C.FIFF_MNE_CTF_COMP_DATA, C.FIFFT_FLOAT, x);
    qel_out_block (W, C.FIFFB_MNE_NAMED_MATRIX, 'end');
    qel_out_block (W, C.FIFFB_MNE_CTF_COMP_DATA, 'end');
  end
  qel_out_block (W, C.FIFFB_MNE_CTF_COMP, 'end');
end
