function qel_out_sparse (W, kind, S)
%QEL_OUT_SPARSE  A sparse float matrix tag, compressed by columns.
%
%   qel_out_sparse (W, kind, S): the nonzero values (column after column),
%   their row indices, the column pointers, then the count of nonzeros,
%   the dimensions and their count (2).  Its size counts a pointer per row
%   plus one, as MNE-Python's does.
  C = qel_tag_codes ();
  [r, ~, x] = find (S);
  [nrow, ncol] = size (S);
  ptr = [0; cumsum(full (sum (S ~= 0, 1)))'];
  nz = numel (x);
  count = fwrite (W.fid, [kind; C.FIFFT_FLOAT + C.MATRIX_CCS * C.FIFFT_MATRIX_CODE; ...
                          8 * nz + 4 * (nrow + 1) + 16; 0], 'int32');
  count = count + fwrite (W.fid, x, 'float32');
  count = count + fwrite (W.fid, [r - 1; ptr; nz; nrow; ncol; 2], 'int32');
  qel_out_count (W, count, 4 + 2 * nz + ncol + 1 + 4);
end
