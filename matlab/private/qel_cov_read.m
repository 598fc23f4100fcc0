function cov = qel_cov_read (V, T, b, kind)
%QEL_COV_READ  A covariance matrix of a walked file, as MNE-Python's _read_cov reads it.
%
%   cov = qel_cov_read (V, T, b, kind): the first covariance block
%   (FIFFB_MNE_COV) inside block b (0: anywhere in the file) whose kind
%   tag is kind (C.FIFFV_MNE_NOISE_COV, _SOURCE_COV, ...); [] when there
%   is none, as MNE-Python gives None.  cov has the fields
%     data     dim x dim (full, its lower triangle as stored, mirrored), a
%              1 x dim row (diagonal), or sparse as stored; double
%     dim      the dimension
%     names    1 x dim cell of channel names (1 x 0 when not stored)
%     bads     1 x n cell of the bad channels stored with it
%     nfree    the degrees of freedom (-1 when not stored)
%     eig      1 x n eigenvalues, [] unless stored with eigvec
%     eigvec   n x dim eigenvectors (the stored float32 values), []
%     diag     true for a diagonal covariance
%     projs    its projectors, as qel_read_proj gives them
%     kind     kind
%     method   the estimator's name, [] when not stored
%     loglik   the negative log-likelihood, [] when not stored
%   A block without its dimension or data, names or data of another
%   size than the dimension, is qel_core:badFile.
  C = qel_tag_codes ();
  cov = [];
  for q = qel_tag_find_blocks (T, C.FIFFB_MNE_COV, b)
    k = first (T, q, C.FIFF_MNE_COV_KIND);
    if ~isempty (k) && qel_tag_read (V, T, k, 'whole', NaN) == kind
      cov = read_block (V, T, q, kind, C);
      return;
    end
  end
end

function cov = read_block (V, T, q, kind, C)
  at = sprintf ('the covariance block at byte %d of %s', T.pos(T.blocks.start(q)), V.src.name);
  if isempty (V.B) && T.blocks.stop(q) >= T.blocks.start(q)
    % The block's bytes in one read: its tags (some 40 with the
    % projectors) then come from memory, not a seek and a read each.
    V = qel_src_span (V.src, T, T.blocks.start(q), T.blocks.stop(q));
  end
  t = first (T, q, C.FIFF_MNE_COV_DIM);
  if isempty (t)
    error ('qel_core:badFile', '%s has no dimension', at);
  end
  dim = qel_tag_read (V, T, t, 'count');
  nfree = qel_tag_read (V, T, first (T, q, C.FIFF_MNE_COV_NFREE), 'whole', -1);
  method = [];
  t = first (T, q, C.FIFF_MNE_COV_METHOD);
  if ~isempty (t)
    method = qel_tag_read (V, T, t, 'text');
  end
  loglik = qel_tag_read (V, T, first (T, q, C.FIFF_MNE_COV_SCORE), 'number');
  names = cell (1, 0);
  t = first (T, q, C.FIFF_MNE_ROW_NAMES);
  if ~isempty (t)
    names = qel_tag_split_names (qel_tag_read (V, T, t, 'text'));
    if numel (names) ~= dim
      error ('qel_core:badFile', '%s names %d channels for a dimension of %d', at, numel (names), dim);
    end
  end
  t = first (T, q, C.FIFF_MNE_COV);
  diag = false;
  if isempty (t)
    t = first (T, q, C.FIFF_MNE_COV_DIAG);
    if isempty (t)
      error ('qel_core:badFile', '%s holds no covariance data', at);
    end
    data = reshape (double (qel_tag_read (V, T, t, 'values')), 1, []);
    diag = true;
  elseif T.type(t) >= C.FIFFT_MATRIX_CODE
    data = qel_tag_matrix (V, T, t, 2);           % a sparse matrix, as stored
  else
    vals = double (qel_tag_read (V, T, t, 'values'));
    if numel (vals) ~= dim * (dim + 1) / 2
      error ('qel_core:badFile', '%s holds %d values; a lower triangle of %d x %d holds %d', at, ...
             numel (vals), dim, dim, dim * (dim + 1) / 2);
    end
    % The lower triangle by rows is the upper one by columns; mirrored and
    % its diagonal halved, as MNE-Python forms it.
    U = zeros (dim);
    U(triu (true (dim))) = vals;
    data = U + U.';
    data(1:dim + 1:end) = data(1:dim + 1:end) / 2;
  end
  if (diag && numel (data) ~= dim) || (~diag && ~isequal (size (data), [dim, dim]))
    error ('qel_core:badFile', '%s holds %s values for a dimension of %d', at, mat2str (size (data)), dim);
  end
  eig = [];
  eigvec = [];
  t1 = first (T, q, C.FIFF_MNE_COV_EIGENVALUES);
  t2 = first (T, q, C.FIFF_MNE_COV_EIGENVECTORS);
  if ~isempty (t1) && ~isempty (t2)
    eig = reshape (double (qel_tag_read (V, T, t1, 'values')), 1, []);
    eigvec = qel_tag_matrix (V, T, t2, 2);
  end
  [projs, ev] = qel_proj_read (V, T, q, {});
  [projs.explained_var] = ev{:};
  cov = struct ('data', data, 'dim', dim, 'names', {names}, 'bads', {qel_info_bads(V, T, q, {})}, ...
                'nfree', nfree, 'eig', eig, 'eigvec', eigvec, 'diag', diag, 'projs', reshape (projs, 1, []), ...
                'kind', kind, 'method', method, 'loglik', loglik);
end

function t = first (T, q, kind)
  % find_tag: the first tag of the kind directly in the block.
  t = qel_tag_dir (T, q, kind);
  t = t(1:min (1, end));
end
