function mat = qel_tag_named_matrix (V, T, b, kind, transpose)
%QEL_TAG_NAMED_MATRIX  A named matrix (a matrix with row and column names).
%
%   mat = qel_tag_named_matrix (V, T, b, kind): the matrix tag of the kind
%   in block b when b is a named-matrix block, else in the first
%   named-matrix block directly inside b that holds one (b 0: the file's
%   top level), as MNE-Python's _read_named_matrix: a struct of nrow, ncol,
%   row_names and col_names (1 x n cells; {} without their tags) and data
%   (nrow x ncol, dense or sparse: qel_tag_matrix).  No such block or
%   tag gives [].
%   mat = qel_tag_named_matrix (V, T, b, kind, true): transposed (data,
%   nrow and ncol, and the names swapped).
%
%   A matrix of another rank than two, or a row or column count tag that
%   disagrees with the matrix, is qel_core:badFile.
  C = qel_tag_codes ();
  mat = [];
  if b > 0 && T.blocks.kind(b) == C.FIFFB_MNE_NAMED_MATRIX
    d = qel_tag_dir (T, b);
    if ~any (T.kind(d) == kind)
      return;
    end
  else
    d = [];
    for q = find (T.blocks.parent == b & T.blocks.kind == C.FIFFB_MNE_NAMED_MATRIX)
      d = qel_tag_dir (T, q);
      if any (T.kind(d) == kind)
        break;
      end
      d = [];
    end
    if isempty (d)
      return;
    end
  end
  kd = T.kind(d);
  first = @(k) d(find (kd == k, 1));
  flip = nargin > 4 && transpose;
  data = qel_tag_matrix (V, T, first (kind), 2, flip);
  [nrow, ncol] = size (data);
  if flip
    [nrow, ncol] = deal (ncol, nrow);
  end
  counts = {C.FIFF_MNE_NROW, nrow, 'rows'; C.FIFF_MNE_NCOL, ncol, 'columns'};
  for q = 1:2
    t = first (counts{q, 1});
    if ~isempty (t)
      n = qel_tag_read (V, T, t, 'count');
      if n ~= counts{q, 2}
        error ('qel_core:badFile', 'the named matrix of kind %d at byte %d of %s gives %d %s for a matrix of %d', ...
               kind, T.pos(first (kind)), V.src.name, n, counts{q, 3}, counts{q, 2});
      end
    end
  end
  names = cell (1, 2);
  tags = [C.FIFF_MNE_ROW_NAMES, C.FIFF_MNE_COL_NAMES];
  for q = 1:2
    names{q} = cell (1, 0);
    t = first (tags(q));
    if ~isempty (t)
      names{q} = qel_tag_split_names (qel_tag_read (V, T, t, 'text'));
    end
  end
  if flip
    mat = struct ('nrow', ncol, 'ncol', nrow, 'row_names', {names{2}}, 'col_names', {names{1}}, ...
                  'data', data);
  else
    mat = struct ('nrow', nrow, 'ncol', ncol, 'row_names', {names{1}}, 'col_names', {names{2}}, ...
                  'data', data);
  end
end
