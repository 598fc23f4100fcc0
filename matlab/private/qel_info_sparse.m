function S = qel_info_sparse (V, T, i)
%QEL_INFO_SPARSE  A sparse float matrix tag (compressed by columns or by
%  rows) as an Octave sparse double matrix.
%
%   S = qel_info_sparse (V, T, i): the values, their row (column) indices,
%   the column (row) pointers, then nnz, rows, columns and the dimension
%   count 2, big-endian, as MNE-Python writes them, read by qel_tag_matrix
%   (the one reader of matrix tags).  A tag of another type, or one whose
%   parts do not fit, is qel_core:badFile.
  C = qel_tag_codes ();
  coding = floor (T.type(i) / C.FIFFT_MATRIX_CODE);
  if coding ~= C.MATRIX_CCS && coding ~= C.MATRIX_RCS
    error ('qel_core:badFile', 'the sparse matrix tag at byte %d of %s (type %d) cannot be read', ...
           T.pos(i), V.src.name, T.type(i));
  end
  try
    S = qel_tag_matrix (V, T, i, 2);
  catch err
    if strcmp (err.identifier, 'qel_core:unsupported')
      % A sparse tag of int elements, say: as before, a damaged file.
      error ('qel_core:badFile', '%s', err.message);
    end
    rethrow (err);
  end
end
