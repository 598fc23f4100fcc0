function test_mne_crosscheck ()
%TEST_MNE_CROSSCHECK  Every FIFF command against MNE-Python's own reader.
%  The fixtures (raw recordings in short, int and single form, a file of
%  typed tags, and the fsaverage files shipped with MNE) are written afresh
%  by tests/mne/make_fixtures.py with the installed MNE, which also saves
%  what MNE decodes from each tag.  Every comparison is exact.
  files = e2e_make_fixtures ();
  assert (numel (files) >= 8, 'manifest lists %d files', numel (files));
  for f = 1:numel (files)
    check_file (files{f});
  end
  printf ('test_mne_crosscheck: %d files agree with MNE\n', numel (files));
end

function check_file (fif)
  B = e2e_read_bytes (fif);
  [d, base] = fileparts (fif);
  M = load (fullfile (d, [base '.mat']));

  ok = qel_core (1, B);
  assert (isequal (ok, int32 (1)), '%s: command 1 answered %d', base, ok);

  pos = check_tag_list (base, B, M);
  nch = check_channels (base, B, M, pos);
  nbuf = check_data_buffers (base, B, M, pos);
  check_typed_runs (base, B, M, pos);
  nevk = check_evoked (base, B, M, pos);
  ndig = check_dig_points (base, B, M, pos);
  ntr = check_transforms (base, B, M, pos);
  nmat = check_matrices (base, B, M, pos);
  printf ('%-28s %5d tags %3d channels %2d buffers %2d evoked %2d dig %d trans %d matrices: ok\n', ...
          base, numel (pos), nch, nbuf, nevk, ndig, ntr, nmat);
end

% Command 7 lists MNE's directory in order; positions follow from the sizes.
function pos = check_tag_list (base, B, M)
  [kind, type, size, next] = qel_core (7, B, numel (B));
  n = numel (M.dir_kind);
  for r = {kind, type, size, next}
    assert (isequal (class (r{1}), 'int32') && isequal (dims (r{1}), [1 10000]));
    assert (~any (r{1}(n+1:end)), '%s: entries after the last tag', base);
  end
  assert (isequal (double (kind(1:n)), M.dir_kind), '%s: kinds differ', base);
  % MNE reads type as unsigned; every type here is below 2^31.
  assert (isequal (double (type(1:n)), M.dir_type), '%s: types differ', base);
  assert (isequal (double (size(1:n)), M.dir_size), '%s: sizes differ', base);
  assert (isequal (double (next(1:n)), M.dir_next), '%s: next fields differ', base);
  pos = fiff_tag_positions (size, kind);
  assert (isequal (pos, M.dir_pos), '%s: positions differ', base);
  % The walk stops at n: a prefix lists the tags that start below it.
  cut = pos(ceil (n / 2));
  k2 = qel_core (7, B, cut);
  assert (isequal (k2(1:ceil (n / 2) - 1), kind(1:ceil (n / 2) - 1)) && ~any (k2(ceil (n / 2):end)));
end

% Commands 8, 6 and 9 against MNE's channel records.
function n = check_channels (base, B, M, pos)
  n = numel (M.ch_idx);
  L = pos(M.ch_idx);
  [scan, logno, kind, cal, coil, loc, unit, name] = qel_core (8, B, L);
  want = {int32(M.ch_scanno), int32(M.ch_logno), int32(M.ch_kind), ...
          [M.ch_range; M.ch_cal], int32(M.ch_coil_type), M.ch_loc, ...
          int32([M.ch_unit; M.ch_unit_mul]), typecast(M.ch_name(:), 'int8')};
  want{8} = reshape (want{8}, 8, n);
  want{4} = reshape (want{4}, 2, n);
  got = {scan, logno, kind, cal, coil, loc, unit, name};
  names = {'ScanNo', 'LogNo', 'kind', 'cal', 'coil', 'pos', 'unit', 'name'};
  classes = {'int32', 'int32', 'int32', 'single', 'int32', 'single', 'int32', 'int8'};
  rows = [1 1 1 2 1 12 2 8];
  for s = 1:8
    assert (isequal (class (got{s}), classes{s}), '%s: cmd 8 %s is %s', base, names{s}, class (got{s}));
    assert (isequal (dims (got{s}), [rows(s) n]), '%s: cmd 8 %s shape', base, names{s});
    assert (isequal (got{s}, want{s}), '%s: cmd 8 %s differs from MNE', base, names{s});
  end
  % Command 6 on the record itself (the slice from the tag's data): the same
  % values, the name as uint8.
  for j = 1:n
    r = cell (1, 8);
    [r{:}] = qel_core (6, B(L(j) + 17:end));
    for s = 1:7
      assert (isequal (r{s}, got{s}(:, j)), '%s: cmd 6 %s, channel %d', base, names{s}, j);
    end
    assert (isequal (r{8}, M.ch_name(:, j)), '%s: cmd 6 name, channel %d', base, j);
  end
  scale = qel_core (9, double ([kind; coil]));
  assert (isequal (scale, e2e_unit_scale (M.ch_kind, M.ch_coil_type)), '%s: cmd 9', base);
end

% Raw data buffers (kind 300) of each sample type, concatenated in list order.
function nbuf = check_data_buffers (base, B, M, pos)
  forms = {16, 'short', 11, 'int16'; 3, 'int', 12, 'int32'; 4, 'float', 13, 'single'};
  nbuf = 0;
  for f = 1:rows (forms)
    sel = find (M.dir_kind == 300 & M.dir_type == forms{f, 1});
    if isempty (sel)
      continue;
    end
    [idx, vals] = e2e_group (M, forms{f, 2});
    [~, at] = ismember (sel, idx);
    want = [vals{at}];
    got = qel_core (forms{f, 3}, B, pos(sel));
    assert (isequal (class (got), forms{f, 4}) && isequal (got, want), ...
            '%s: cmd %d on %d buffers', base, forms{f, 3}, numel (sel));
    % List order decides, and a tag listed twice counts twice.
    order = [fliplr(sel), sel(1)];
    [~, at] = ismember (order, idx);
    assert (isequal (qel_core (forms{f, 3}, B, pos(order)), [vals{at}]), ...
            '%s: cmd %d in reverse order', base, forms{f, 3});
    nbuf = nbuf + numel (sel);
  end
end

% Commands 16 to 19 and 22 on every int, uint, short, float, string and id
% tag, one at a time, then the tags of one size in one call.
function check_typed_runs (base, B, M, pos)
  [idx, vals] = e2e_group (M, 'int');
  for j = 1:numel (idx)
    v = double (vals{j}(:));
    L = pos(idx(j));
    assert (isequal (qel_core (17, B, L), v), '%s: cmd 17, tag %d', base, idx(j));
    assert (isequal (qel_core (16, B, L), v + 4294967296 * (v < 0)), '%s: cmd 16, tag %d', base, idx(j));
  end
  check_same_size (base, B, M, pos, idx, vals, 17);

  [idx, vals] = e2e_group (M, 'uint');
  for j = 1:numel (idx)
    assert (isequal (qel_core (16, B, pos(idx(j))), double (vals{j}(:))), '%s: cmd 16, tag %d', base, idx(j));
  end

  [idx, vals] = e2e_group (M, 'short');
  for j = 1:numel (idx)
    assert (isequal (qel_core (19, B, pos(idx(j))), double (vals{j}(:))), '%s: cmd 19, tag %d', base, idx(j));
  end
  check_same_size (base, B, M, pos, idx, vals, 19);

  [idx, vals] = e2e_group (M, 'float');
  for j = 1:numel (idx)
    v = double (vals{j}(:));
    assert (isequal (qel_core (18, B, pos(idx(j))), v), '%s: cmd 18, tag %d', base, idx(j));
    assert (isequal (qel_core (14, B, pos(idx(j))), v), '%s: cmd 14, tag %d', base, idx(j));
  end
  check_same_size (base, B, M, pos, idx, vals, 18);
  check_same_size (base, B, M, pos, idx, vals, 14);

  [idx, vals] = e2e_group (M, 'str');
  for j = 1:numel (idx)
    got = qel_core (22, B, pos(idx(j)));
    assert (isequal (class (got), 'uint8') && isequal (got, vals{j}), '%s: cmd 22, tag %d', base, idx(j));
  end

  % The id struct: version, two machine-id words, seconds and microseconds.
  [idx, vals] = e2e_group (M, 'ids');
  for j = 1:numel (idx)
    assert (isequal (qel_core (17, B, pos(idx(j))), double (vals{j}(:))), '%s: cmd 17 on id, tag %d', base, idx(j));
  end
end

% Tags of the size most common in the group, listed together: one column each.
function check_same_size (base, B, M, pos, idx, vals, cmd)
  if isempty (idx)
    return;
  end
  sz = M.dir_size(idx);
  sel = find (sz == mode (sz));
  want = zeros (numel (vals{sel(1)}), numel (sel));
  for j = 1:numel (sel)
    want(:, j) = double (vals{sel(j)}(:));
  end
  got = qel_core (cmd, B, pos(idx(sel)));
  assert (isequal (got, want), '%s: cmd %d on %d tags of size %d', base, cmd, numel (sel), sz(sel(1)));
end

% Command 10 on the old packed evoked buffers: MNE's samples * scale + offset,
% times the factor of each column.
function n = check_evoked (base, B, M, pos)
  [idx, vals] = e2e_group (M, 'evk');
  n = numel (idx);
  sizes = M.dir_size(idx);
  for s = unique (sizes)
    sel = find (sizes == s);
    f = (1:numel (sel)) .* 1.7e-3 .* (-1) .^ (1:numel (sel));
    want = zeros (numel (vals{sel(1)}), numel (sel));
    for j = 1:numel (sel)
      want(:, j) = vals{sel(j)}(:) * f(j);
    end
    got = qel_core (10, B, pos(idx(sel)), f);
    assert (isequal (class (got), 'double') && isequal (got, want), ...
            '%s: cmd 10 on %d tags of size %d', base, numel (sel), s);
  end
end

% Command 15: kind, identifier and the three coordinates of each point.
function n = check_dig_points (base, B, M, pos)
  n = numel (M.dig_idx);
  got = qel_core (15, B, pos(M.dig_idx));
  want = [M.dig_kind; M.dig_ident; double(reshape(M.dig_r, 3, n))];
  assert (isequal (dims (got), [5 n]) && isequal (got, want), '%s: cmd 15', base);
end

% Command 21: columns 1-3 hold the rotation's rows, 4 the translation;
% MNE skips the stored inverse, so columns 5-8 are checked against the
% inverse of MNE's matrix.
function n = check_transforms (base, B, M, pos)
  [idx, vals] = e2e_group (M, 'trans');
  n = numel (idx);
  for j = 1:n
    [tag, m] = qel_core (21, B, pos(idx(j)));
    T = vals{j};
    assert (isequal (tag, [M.trans_from(j) M.trans_to(j)]), '%s: cmd 21 frames', base);
    assert (isequal (dims (m), [3 8]));
    assert (isequal (m(:, 1:3), T(1:3, 1:3).') && isequal (m(:, 4), T(1:3, 4)), ...
            '%s: cmd 21 rotation/translation differ from MNE', base);
    Ti = [m(:, 5:7).' m(:, 8); 0 0 0 1];
    assert (max (max (abs (Ti * T - eye (4)))) < 1e-5, '%s: cmd 21 inverse', base);
  end
end

% Command 20.  FIFF stores a matrix of MNE's shape nrow x ncol row by row,
% then the dims ncol, nrow and 2.  The module takes R = ncol and C = nrow
% and fills its R x C result column by column from the stored order, so
% each of its columns is one of MNE's rows: the result is MNE's matrix
% transposed.
function n = check_matrices (base, B, M, pos)
  [idx, vals] = e2e_group (M, 'mat');
  n = numel (idx);
  for j = 1:n
    got = qel_core (20, B, pos(idx(j)));
    want = double (vals{j}).';
    assert (isequal (class (got), 'double') && isequal (dims (got), dims (want)), ...
            '%s: cmd 20 shape, tag %d', base, idx(j));
    assert (isequal (got, want), '%s: cmd 20 values, tag %d', base, idx(j));
  end
end

function d = dims (a)
  d = builtin ('size', a);
end
