function S = qel_info_sparse (V, T, i)
%QEL_INFO_SPARSE  A sparse float matrix tag (compressed by columns or by
%  rows) as an Octave sparse double matrix.
%
%   S = qel_info_sparse (V, T, i): the values, their row (column) indices,
%   the column (row) pointers, then nnz, rows, columns and the dimension
%   count 2, big-endian, as MNE-Python writes them.
  C = qel_tag_codes ();
  B = reshape (qel_tag_read (V, T, i, 'bytes'), 1, []);
  n = numel (B);
  coding = floor (T.type(i) / C.FIFFT_MATRIX_CODE);
  if n < 16 || mod (n, 4) ~= 0 || (coding ~= C.MATRIX_CCS && coding ~= C.MATRIX_RCS)
    error ('qel_core:badFile', 'the sparse matrix tag at byte %d of %s (type %d) cannot be read', ...
           T.pos(i), V.src.name, T.type(i));
  end
  dims = qel_tag_be_int32 (B(n - 15:n));
  [nnz, nrow, ncol] = deal (dims(1), dims(2), dims(3));
  if coding == C.MATRIX_CCS
    nptr = ncol + 1;
  else
    nptr = nrow + 1;
  end
  if dims(4) ~= 2 || nnz < 0 || nrow < 0 || ncol < 0 || 8 * nnz + 4 * nptr > n - 16
    error ('qel_core:badFile', 'the sparse matrix tag at byte %d of %s has dimensions %s', ...
           T.pos(i), V.src.name, mat2str (dims(:)'));
  end
  x = double (typecast (fliplr_words (B(1:4 * nnz)), 'single'));
  idx = qel_tag_be_int32 (B(4 * nnz + 1:8 * nnz));
  ptr = qel_tag_be_int32 (B(8 * nnz + 1:8 * nnz + 4 * nptr));
  if any (diff (ptr) < 0) || ptr(1) ~= 0 || ptr(end) ~= nnz || any (idx < 0) ...
     || any (idx >= nrow * (coding == C.MATRIX_CCS) + ncol * (coding == C.MATRIX_RCS))
    error ('qel_core:badFile', 'the sparse matrix tag at byte %d of %s has bad pointers', ...
           T.pos(i), V.src.name);
  end
  outer = repelem ((1:nptr - 1)', diff (ptr(:)));
  if coding == C.MATRIX_CCS
    S = sparse (idx(:) + 1, outer, x(:), nrow, ncol);
  else
    S = sparse (outer, idx(:) + 1, x(:), nrow, ncol);
  end
end

function b = fliplr_words (b)
  % big-endian 4-byte words to the machine's order
  b = reshape (flipud (reshape (b, 4, [])), [], 1);
end
