function qel_comp_out (W, comps, ch_names, short)
%QEL_COMP_OUT  Write the CTF compensation block of a measurement info.
%
%   qel_comp_out (W, comps, ch_names, short)
%
%   The matrices of info.comps (see qel_info_comps) as MNE-Python's
%   write_meas_info writes them, at the end of the measurement-info block:
%   each in its block with its kind tag, the calibrated flag when it is to
%   be saved calibrated (else the matrix divided by rowcals and colcals
%   back to the file's units), and a named matrix of float32.  Channel
%   names ch_names are written as their short names short (see
%   qel_out_short_names).  No matrices write nothing.
  if isempty (comps)
    return;
  end
  C = qel_codes ();
  put_int = @(kind, v) qel_out_tag (W, kind, C.FIFFT_INT, v, 'int32', 4);
  put_int (C.FIFF_BLOCK_START, C.FIFFB_MNE_CTF_COMP);
  for c = reshape (comps, 1, [])
    put_int (C.FIFF_BLOCK_START, C.FIFFB_MNE_CTF_COMP_DATA);
    put_int (C.FIFF_MNE_CTF_COMP_KIND, c.ctfkind);
    D = c.data;
    data = D.data;
    if c.save_calibrated
      put_int (C.FIFF_MNE_CTF_COMP_CALIBRATED, 1);
    else
      % numpy's order: (1 / rows x matrix) x 1 / columns
      data = bsxfun (@times, bsxfun (@times, 1 ./ reshape (c.rowcals, [], 1), data), ...
                     1 ./ reshape (c.colcals, 1, []));
    end
    put_int (C.FIFF_BLOCK_START, C.FIFFB_MNE_NAMED_MATRIX);
    put_int (C.FIFF_MNE_NROW, D.nrow);
    put_int (C.FIFF_MNE_NCOL, D.ncol);
    lists = {C.FIFF_MNE_ROW_NAMES, D.row_names; C.FIFF_MNE_COL_NAMES, D.col_names};
    for q = 1:2
      names = lists{q, 2};
      if ~isempty (names)
        [hit, at] = ismember (names, ch_names);
        names(hit) = short(at(hit));
        qel_out_string (W, lists{q, 1}, strjoin (reshape (names, 1, []), ':'));
      end
    end
    % A float matrix: the rows one after another, then the dimensions
    % (columns, rows) and their count.
    count = fwrite (W.fid, [C.FIFF_MNE_CTF_COMP_DATA; C.FIFFT_MATRIX + C.FIFFT_FLOAT; 4 * numel(data) + 12; 0], 'int32');
    count = count + fwrite (W.fid, data.', 'float32');
    count = count + fwrite (W.fid, [size(data, 2); size(data, 1); 2], 'int32');
    if count ~= 7 + numel (data)
      error ('qel_core:writeFailed', 'cannot write %s: the disk may be full', W.target);
    end
    put_int (C.FIFF_BLOCK_END, C.FIFFB_MNE_NAMED_MATRIX);
    put_int (C.FIFF_BLOCK_END, C.FIFFB_MNE_CTF_COMP_DATA);
  end
  put_int (C.FIFF_BLOCK_END, C.FIFFB_MNE_CTF_COMP);
end
