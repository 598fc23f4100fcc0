function v = qel_tag_value (V, T, i)
%QEL_TAG_VALUE  A number or matrix tag's value as MNE-Python's read_tag gives it.
%
%   v = qel_tag_value (V, T, i): a matrix tag by qel_tag_matrix (MNE's
%   shape, sparse ones sparse), a tag of numbers as a 1 x n row of
%   doubles (qel_tag_read's 'values'); the last of i.
  C = qel_tag_codes ();
  i = i(end);
  if T.type(i) >= C.FIFFT_MATRIX_CODE
    v = qel_tag_matrix (V, T, i);
  else
    v = reshape (double (qel_tag_read (V, T, i, 'values')), 1, []);
  end
end
