function comps = qel_comp_read (V, T, mi, rename, ch)
%QEL_COMP_READ  The CTF compensation matrices of a measurement-info block.
%
%   comps = qel_comp_read (V, T, mi, rename, ch)
%
%   Every compensation block in block mi, in file order, as MNE-Python's
%   info['comps']: a 1 x n struct array with fields ctfkind (the kind tag),
%   kind (the grade: 1, 2 or 3 for the three CTF kinds, else ctfkind),
%   save_calibrated (logical), rowcals (1 x nrow), colcals (1 x ncol) and
%   data (nrow, ncol, row_names and col_names as 1 x n cells, and the
%   nrow x ncol matrix data).  ch holds the channel rows from qel_info_channels
%   (long names in place) and rename their short names (see qel_info_long_names).
%   A matrix stored uncalibrated is calibrated as MNE-Python does it: row
%   channel's range x cal times the matrix times one over the column
%   channel's; rowcals and colcals are those factors (ones when stored
%   calibrated).  No compensation block gives a 0 x 0 struct array.
  C = qel_tag_codes ();
  comps = struct ('ctfkind', {}, 'kind', {}, 'save_calibrated', {}, 'rowcals', {}, ...
                  'colcals', {}, 'data', {});
  bs = qel_tag_find_blocks (T, C.FIFFB_MNE_CTF_COMP_DATA, mi);
  for j = 1:numel (bs)
    d = qel_tag_dir (T, bs(j));
    kd = T.kind(d);
    % MNE-Python takes the first tag of each kind here.
    kt = d(find (kd == C.FIFF_MNE_CTF_COMP_KIND, 1));
    if isempty (kt)
      error ('qel_core:badFile', 'compensation matrix %d of %s has no kind', j, V.src.name);
    end
    one.ctfkind = qel_tag_read (V, T, kt, 'count');
    switch one.ctfkind
      case C.CTF_COMP_G1BR
        one.kind = 1;
      case C.CTF_COMP_G2BR
        one.kind = 2;
      case C.CTF_COMP_G3BR
        one.kind = 3;
      otherwise
        one.kind = one.ctfkind;
    end
    ct = d(find (kd == C.FIFF_MNE_CTF_COMP_CALIBRATED, 1));
    one.save_calibrated = ~isempty (ct) && qel_tag_read (V, T, ct, 'count') ~= 0;
    mat = named_matrix (V, T, bs(j), j, C);
    mat.row_names = qel_info_long_names (mat.row_names, rename);
    mat.col_names = qel_info_long_names (mat.col_names, rename);
    if one.save_calibrated
      one.rowcals = ones (1, mat.nrow);
      one.colcals = ones (1, mat.ncol);
    else
      one.rowcals = cals (mat.row_names, ch, j, V, false);
      one.colcals = cals (mat.col_names, ch, j, V, true);
      % numpy's order: (rows x matrix) x columns
      mat.data = bsxfun (@times, bsxfun (@times, one.rowcals.', mat.data), one.colcals);
    end
    one.data = mat;
    comps(1, end + 1) = one;
  end
end

function mat = named_matrix (V, T, b, j, C)
  % The named matrix in a block directly inside b that holds the matrix tag.
  kids = find (T.blocks.parent == b & T.blocks.kind == C.FIFFB_MNE_NAMED_MATRIX);
  d = [];
  for q = kids
    d = qel_tag_dir (T, q);
    if any (T.kind(d) == C.FIFF_MNE_CTF_COMP_DATA)
      break;
    end
    d = [];
  end
  if isempty (d)
    error ('qel_core:badFile', 'compensation matrix %d of %s has no matrix data', j, V.src.name);
  end
  kd = T.kind(d);
  first = @(kind) d(find (kd == kind, 1));
  data = double (qel_tag_read (V, T, first (C.FIFF_MNE_CTF_COMP_DATA), 'matrix'));
  if ndims (data) ~= 2
    error ('qel_core:badFile', 'compensation matrix %d of %s is not two-dimensional', j, V.src.name);
  end
  [nrow, ncol] = size (data);
  dims = {first(C.FIFF_MNE_NROW), nrow, 'rows'; first(C.FIFF_MNE_NCOL), ncol, 'columns'};
  for q = 1:2
    if ~isempty (dims{q, 1})
      n = qel_tag_read (V, T, dims{q, 1}, 'count');
      if n ~= dims{q, 2}
        error ('qel_core:badFile', 'compensation matrix %d of %s gives %d %s for a matrix of %d', ...
               j, V.src.name, n, dims{q, 3}, dims{q, 2});
      end
    end
  end
  names = {first(C.FIFF_MNE_ROW_NAMES), nrow, 'row'; first(C.FIFF_MNE_COL_NAMES), ncol, 'column'};
  got = cell (1, 2);
  for q = 1:2
    got{q} = cell (1, 0);
    if ~isempty (names{q, 1})
      got{q} = qel_tag_split_names (qel_tag_read (V, T, names{q, 1}, 'text'));
    end
    if numel (got{q}) ~= names{q, 2}
      error ('qel_core:badFile', 'compensation matrix %d of %s has %d %s names for %d %ss', ...
             j, V.src.name, numel (got{q}), names{q, 3}, names{q, 2}, names{q, 3});
    end
  end
  mat = struct ('nrow', nrow, 'ncol', ncol, 'row_names', {got{1}}, 'col_names', {got{2}}, ...
                'data', data);
end

function c = cals (names, ch, j, V, inverse)
  % range x cal of each named channel (its inverse for columns); a name
  % must be that of exactly one channel.
  [u, ~, in_u] = unique (ch.ch_name);
  counts = accumarray (in_u(:), 1)';
  [hit, at_u] = ismember (names, u);
  n = zeros (1, numel (names));
  n(hit) = counts(at_u(hit));
  bad = find (n ~= 1, 1);
  if ~isempty (bad)
    if n(bad) == 0
      error ('qel_core:badFile', 'compensation matrix %d of %s names ''%s'', which is no channel of it', ...
             j, V.src.name, qel_err_text (names{bad}));
    end
    error ('qel_core:badFile', 'compensation matrix %d of %s names ''%s'', which %d of its channels are named', ...
           j, V.src.name, qel_err_text (names{bad}), n(bad));
  end
  [~, at] = ismember (names, ch.ch_name);
  c = ch.range(at) .* ch.cal(at);
  if inverse
    % MNE-Python cannot read a column channel of range x cal 0 either.
    zero = find (c == 0, 1);
    if ~isempty (zero)
      error ('qel_core:badFile', 'channel ''%s'' of compensation matrix %d of %s has range x cal 0', ...
             qel_err_text (names{zero}), j, V.src.name);
    end
    c = 1 ./ c;
  end
  c = reshape (c, 1, []);
end
