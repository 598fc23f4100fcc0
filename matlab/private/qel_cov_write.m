function qel_cov_write (W, cov)
%QEL_COV_WRITE  A covariance block, as MNE-Python's _write_cov writes one.
%
%   qel_cov_write (W, cov): cov as qel_cov_check gives it.  Its kind and
%   dimension, the degrees of freedom when above 0, the names when there
%   are any, the data as doubles (a diagonal's values, or a full matrix's
%   lower triangle row by row), the eigenvectors (float) and eigenvalues
%   (double) when there, the projectors, a bad-channels block when there
%   are bads, the method and the log-likelihood when there.
  C = qel_tag_codes ();
  qel_out_block (W, C.FIFFB_MNE_COV, 'start');
  qel_out_int (W, C.FIFF_MNE_COV_KIND, cov.kind);
  qel_out_int (W, C.FIFF_MNE_COV_DIM, cov.dim);
  if cov.nfree > 0
    qel_out_int (W, C.FIFF_MNE_COV_NFREE, cov.nfree);
  end
  if ~isempty (cov.names)
    qel_out_string (W, C.FIFF_MNE_ROW_NAMES, strjoin (cov.names, ':'));
  end
  X = full (cov.data);
  if cov.diag
    qel_out_tag (W, C.FIFF_MNE_COV_DIAG, C.FIFFT_DOUBLE, X(:), 'float64', 8);
  else
    % The lower triangle by rows: the upper one of the transpose by columns.
    Xt = X.';
    qel_out_tag (W, C.FIFF_MNE_COV, C.FIFFT_DOUBLE, Xt(triu (true (cov.dim))), 'float64', 8);
  end
  if ~isempty (cov.eig)
    qel_out_matrix (W, C.FIFF_MNE_COV_EIGENVECTORS, C.FIFFT_FLOAT, cov.eigvec);
    qel_out_float (W, C.FIFF_MNE_COV_EIGENVALUES, cov.eig, 'double');
  end
  qel_proj_write (W, cov.projs);
  if ~isempty (cov.bads)
    qel_out_block (W, C.FIFFB_MNE_BAD_CHANNELS, 'start');
    qel_out_string (W, C.FIFF_MNE_CH_NAME_LIST, strjoin (cov.bads, ':'));
    qel_out_block (W, C.FIFFB_MNE_BAD_CHANNELS, 'end');
  end
  qel_out_string (W, C.FIFF_MNE_COV_METHOD, cov.method);
  qel_out_float (W, C.FIFF_MNE_COV_SCORE, cov.loglik, 'double');
  qel_out_block (W, C.FIFFB_MNE_COV, 'end');
end
