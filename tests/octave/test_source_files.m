function test_source_files ()
%TEST_SOURCE_FILES  The readers of source modelling files against MNE-Python
%  1.3 on the files of tests/mne/make_source_fixtures.py (and
%  ../shared/fiff-files where present): every field by class, shape and
%  value, bit for bit (e2e_same_form).
%
%  matrix tags   qel_tag_matrix on MNE-written tags of every dense type in
%                one, two and three dimensions, sparse by columns and
%                rows, and on hand-made ones (sparse double, old MNE-C
%                pointers); damaged dimensions, ranks and pointers are
%                qel_core:badFile naming the tag's bytes; a tag of another
%                rank never read as two-dimensional.
%  source spaces qel_read_source_spaces on surface spaces with patch
%                information (and distances), a volume space with every
%                field MNE keeps, a discrete one, and surface and volume
%                spaces mixed (a cell).
%  BEM           qel_read_bem_surfaces and qel_read_bem_solution on one- and
%                three-layer models (the surfaces reordered, completed as
%                MNE completes them: normals, areas, neighbours), surfaces
%                without normals, an OpenMEEG solution; a surface with a
%                defect refused as MNE refuses it.
%  forward       qel_read_forward on MEG, MEG and EEG (merged) and fixed
%                solutions, one with a gradient (sol_grad, which MNE-Python
%                stores but does not compute) and one of a volume space
%                (force_fixed refused, as MNE refuses it), each plain,
%                surf_ori, force_fixed, with include and exclude picks and
%                exclude 'bads'.
%  ICA           qel_read_ica on FastICA and Infomax solutions of a
%                recording and of epochs (with a rejection).
%  inverse       qel_read_inverse on a loose, depth-weighted MEG operator
%                with a full noise covariance and a projector, and a fixed
%                MEG and EEG one with a diagonal covariance.
  d = e2e_source_fixture_dir ();
  cases = e2e_manifest (d);
  wrong_kinds (d);
  for c = 1:numel (cases)
    k = cases{c};
    fif = e2e_epochs_path (d, k{3});
    if ~exist (fif, 'file')
      e2e_skip ('test_source_files', sprintf ('%s (%s is absent)', k{1}, fif));
      continue;
    end
    M = load (fullfile (d, [k{1}, '.mat']));
    switch k{2}
      case 'tags'
        matrix_tags (k{1}, fif, M);
      case 'space'
        same_both_roads (@qel_read_source_spaces, fif, M.src, k{1});
      case 'bem'
        same_both_roads (@qel_read_bem_surfaces, fif, M.surfs, k{1});
      case 'bemsol'
        same_both_roads (@qel_read_bem_solution, fif, M.bem, k{1});
      case 'fwd'
        o = M.opt;
        args = {'include', o.include, 'exclude', o.exclude, 'surf_ori', o.surf_ori, 'force_fixed', o.force_fixed};
        if strcmp (k{1}, 'fwd_meg_plain')
          fwd_refusals (fif);
        end
        want = M.fwd;
        if ~o.exact
          % The basis comes from an eigen decomposition of a degenerate
          % matrix: its normal axis is MNE's to rounding, its tangential
          % axes MNE's to a turn in the tangent plane (LAPACK's two eigen
          % solvers differ there).
          got = qel_read_forward (fif, args{:});
          if want.source_ori == 2
            free_surf (got, want, k{1});
          else
            fixed_turn (got, want, k{1});
          end
          grad_turn (got, want, k{1});
          [got.sol.data, want.sol.data, got.source_nn, want.source_nn] = deal (0);
          if ~isempty (want.sol_grad)
            [got.sol_grad.data, want.sol_grad.data] = deal (0);
          end
          e2e_same_form (got, want, k{1});
          fprintf ('test_source_files: %-14s as MNE reads it (its turns to rounding)\n', k{1});
        else
          same_both_roads (@(x) qel_read_forward (x, args{:}), fif, want, k{1});
        end
      case 'fwd_refused'
        o = M.opt;
        e2e_expect_failure ('qel_core:badArgument', @() qel_read_forward (fif, 'include', o.include, 'exclude', ...
                            o.exclude, 'surf_ori', o.surf_ori, 'force_fixed', o.force_fixed), k{1});
        fprintf ('test_source_files: %-14s refused as MNE refuses it (%s)\n', k{1}, M.err);
      case 'ica'
        ica_case (fif, M.ica, k{1});
      case 'inv'
        same_both_roads (@qel_read_inverse, fif, M.inv, k{1});
      case 'bemsol_bad'
        e2e_expect_failure ('qel_core:badFile', @() qel_read_bem_solution (fif), k{1}, {'topological defects'});
        fprintf ('test_source_files: %-14s refused as MNE refuses it (%s)\n', k{1}, M.err);
    end
  end
end

function matrix_tags (name, fif, M)
  % The layers are called from their folder (their own calls find each
  % other there).
  B = e2e_read_bytes (fif);
  old = cd (fullfile (e2e_dirs (), 'matlab', 'private'));
  back = onCleanup (@() cd (old));
  P = private_fns ();
  src = P.open (fif);
  closer = onCleanup (@() P.close (src));
  T = P.tags (src);
  V = P.span (src);
  names = M.names;
  bad = {};
  if isfield (M, 'bad')
    bad = M.bad;
  end
  C = P.codes ();
  for j = 1:numel (names)
    i = find (T.kind == 6000 + j - 1);
    label = sprintf ('%s: %s', name, names{j});
    if any (strcmp (names{j}, bad))
      e2e_expect_failure ({'qel_core:badFile', 'qel_core:unsupported'}, @() P.matrix (V, T, i), label, ...
                          {sprintf('bytes %d to %d', T.pos(i), T.pos(i) + 15 + T.size(i))});
      continue;
    end
    v = P.matrix (V, T, i);
    e2e_same_form (v, M.(['tag_', names{j}]), label);
    % The same from the bytes in memory, and by the rank asked for.
    e2e_same_form (P.matrix (P.span (P.open (B)), T, i), M.(['tag_', names{j}]), [label, ' (bytes)']);
    r = ndims (v) - (size (v, 1) == 1 && ndims (v) == 2);
    e2e_same_form (P.matrix (V, T, i, r), M.(['tag_', names{j}]), [label, ' (rank)']);
    for other = setdiff (1:3, r)
      e2e_expect_failure ('qel_core:badFile', @() P.matrix (V, T, i, other), ...
                          sprintf ('%s as rank %d', label, other), {'dimensions'});
    end
    dense = floor (T.type(i) / C.FIFFT_MATRIX_CODE) == 16384;
    et = mod (T.type(i), C.FIFFT_MATRIX_CODE);
    if r ~= 2 || ~dense || (et ~= C.FIFFT_INT && et ~= C.FIFFT_FLOAT)
      % qel_tag_read's 'matrix': two-dimensional dense int32 and float tags only
      e2e_expect_failure ({'qel_core:badFile', 'qel_core:unsupported'}, @() P.read (V, T, i, 'matrix'), ...
                          [label, ' as a 2-D matrix']);
    else
      e2e_same_form (P.read (V, T, i, 'matrix'), M.(['tag_', names{j}]), [label, ' (qel_tag_read)']);
    end
  end
  if isfield (M, 'named')
    b = find (T.blocks.kind == C.FIFFB_MNE_NAMED_MATRIX);
    e2e_same_form (P.named (V, T, 0, 6099), M.named, [name, ': named matrix']);
    e2e_same_form (P.named (V, T, b, 6099, true), M.named_t, [name, ': named matrix, transposed']);
    assert (isempty (P.named (V, T, 0, 6098)), '%s: a named matrix of a kind the file lacks is not []', name);
  end
  fprintf ('test_source_files: %-14s %d matrix tags as MNE reads them\n', name, numel (names));
end

function got = same_both_roads (reader, fif, want, name)
  % By name, and by bytes where the file is not compressed.
  got = reader (fif);
  e2e_same_form (got, want, name);
  if isempty (regexp (fif, '\.gz$', 'once'))
    e2e_same_form (reader (e2e_read_bytes (fif)), want, [name, ' (bytes)']);
  end
  fprintf ('test_source_files: %-14s as MNE reads it\n', name);
end

function free_surf (got, want, name)
  % The normal axis and its column as MNE's to rounding; each source's
  % basis orthonormal; the turned solution taken back to x, y, z as MNE's.
  tol = 1e-12;
  n = size (want.source_nn, 1) / 3;
  d = abs (got.source_nn(3:3:end, :) - want.source_nn(3:3:end, :));
  assert (max (d(:)) < tol, '%s: the normals differ from MNE''s by %g', name, max (d(:)));
  scale = max (abs (want.sol.data(:)));
  back_got = zeros (size (got.sol.data));
  back_want = back_got;
  for b = 1:n
    r = 3 * b - 2:3 * b;
    B = got.source_nn(r, :);
    e = abs (B * B.' - eye (3));
    assert (max (e(:)) < tol, '%s: the basis of source %d is not orthonormal', name, b);
    back_got(:, r) = got.sol.data(:, r) * B;
    back_want(:, r) = want.sol.data(:, r) * want.source_nn(r, :);
  end
  d = abs (got.sol.data(:, 3:3:end) - want.sol.data(:, 3:3:end));
  assert (max (d(:)) < tol * scale, '%s: the normal components differ from MNE''s by %g', name, max (d(:)) / scale);
  d = abs (back_got - back_want);
  assert (max (d(:)) < tol * scale, '%s: the solution turned back differs from MNE''s by %g', name, max (d(:)) / scale);
end

function grad_turn (got, want, name)
  % A gradient's three blocks, each turned as the solution is: free ones
  % checked as free_surf checks the solution, fixed ones (kept in double,
  % as MNE keeps them) to rounding.
  if isempty (want.sol_grad)
    assert (isempty (got.sol_grad), '%s: a gradient where MNE has none', name);
    return;
  end
  assert (isequal (size (got.sol_grad.data), size (want.sol_grad.data)), '%s: sol_grad.data is %s, MNE''s %s', ...
          name, mat2str (size (got.sol_grad.data)), mat2str (size (want.sol_grad.data)));
  w = size (want.sol_grad.data, 2) / 3;
  for q = 1:3
    cols = (q - 1) * w + 1:q * w;
    g = setfield (got, 'sol', struct ('data', got.sol_grad.data(:, cols)));
    m = setfield (want, 'sol', struct ('data', want.sol_grad.data(:, cols)));
    if want.source_ori == 2
      free_surf (g, m, sprintf ('%s (gradient block %d)', name, q));
    else
      d = abs (g.sol.data - m.sol.data);
      scale = max (abs (m.sol.data(:)));
      assert (max (d(:)) < 1e-12 * scale, '%s: gradient block %d differs from MNE''s by %g', name, q, max (d(:)) / scale);
    end
  end
end

function ica_case (fif, want, name)
  % The mixing matrix is a pseudo-inverse (an SVD): MNE's to rounding;
  % the info is qel_read_info's of the same file.
  for road = 1:2
    if road == 1
      got = qel_read_ica (fif);
    else
      got = qel_read_ica (e2e_read_bytes (fif));
    end
    d = abs (got.mixing_matrix_ - want.mixing_matrix_);
    assert (isequal (size (got.mixing_matrix_), size (want.mixing_matrix_)) && max (d(:)) < 1e-10 * max (abs (want.mixing_matrix_(:))), ...
            '%s: mixing_matrix_ differs from MNE''s', name);
    if want.has_info
      assert (isequaln (got.info, qel_read_info (fif)), '%s: the info differs from qel_read_info''s', name);
    else
      assert (isempty (got.info), '%s: an info where MNE has none', name);
    end
    rest = rmfield (want, {'has_info', 'mixing_matrix_'});
    e2e_same_form (rmfield (got, 'mixing_matrix_'), rest, name);
  end
  fprintf ('test_source_files: %-14s as MNE reads it (the mixing matrix to rounding)\n', name);
end

function wrong_kinds (d)
  % Each reader on a file of another kind, by name and by bytes: the
  % error that says the file lacks what it reads.
  cases = {
    @qel_read_source_spaces, 'bem_three-sol.fif',  'qel_core:noSourceSpace'
    @qel_read_bem_surfaces,  'src_vol-src.fif',    'qel_core:noBem'
    @qel_read_bem_solution,  'fwd_meg-fwd.fif',    'qel_core:noBem'
    @qel_read_forward,       'inv_meg-inv.fif',    'qel_core:noForward'
    @qel_read_ica,           'src_vol-src.fif',    'qel_core:noIca'
    @qel_read_inverse,       'fwd_meg-fwd.fif',    'qel_core:noInverse'
    @qel_read_forward,       'matrices.fif',       'qel_core:noForward'
  };
  for c = 1:size (cases, 1)
    f = fullfile (d, cases{c, 2});
    if ~exist (f, 'file')
      e2e_skip ('test_source_files', sprintf ('%s on %s (absent)', func2str (cases{c, 1}), cases{c, 2}));
      continue;
    end
    for x = {f, e2e_read_bytes(f)}
      e2e_expect_failure (cases{c, 3}, @() cases{c, 1} (x{1}), sprintf ('%s on %s', func2str (cases{c, 1}), cases{c, 2}));
    end
  end
end

function fwd_refusals (fif)
  % Options that qel_read_forward refuses, as MNE refuses them.
  cases = {
    {'include', 5},                    'qel_core:badArgument'
    {'exclude', {'MEG 0113', 2}},      'qel_core:badArgument'
    {'include', {'no such channel'}},  'qel_core:badArgument'
    {'exclude', 'bads', 'include', {'MEG 0113'}}, 'qel_core:badArgument'
    {'surf_ori', 'yes'},               'qel_core:badArgument'
    {'force_fixed', [true, false]},    'qel_core:badArgument'
    {'bogus', 1},                      'qel_core:badArgument'
    {'surf_ori'},                      'qel_core:badArgument'
  };
  for c = 1:size (cases, 1)
    e2e_expect_failure (cases{c, 2}, @() qel_read_forward (fif, cases{c, 1}{:}), ...
                        sprintf ('qel_read_forward with %s', strjoin (cellfun (@disp_arg, cases{c, 1}, 'UniformOutput', false), ', ')));
  end
end

function s = disp_arg (a)
  if ischar (a)
    s = a;
  else
    s = class (a);
  end
end

function fixed_turn (got, want, name)
  % The normals MNE's to rounding; the turned solution, kept in single
  % precision, within one of its steps of MNE's.
  d = abs (got.source_nn - want.source_nn);
  assert (max (d(:)) < 1e-12, '%s: the normals differ from MNE''s by %g', name, max (d(:)));
  assert (isequal (size (got.sol.data), size (want.sol.data)), '%s: sol.data is %s, MNE''s %s', name, ...
          mat2str (size (got.sol.data)), mat2str (size (want.sol.data)));
  step = double (eps (single (abs (want.sol.data))));
  assert (all (abs (got.sol.data(:) - want.sol.data(:)) <= step(:)), ...
          '%s: the solution differs from MNE''s by more than a step of single precision', name);
end

function P = private_fns ()
  P = struct ('open', @qel_src_open, 'close', @qel_src_close, 'tags', @qel_src_tags, 'span', @qel_src_span, ...
              'matrix', @qel_tag_matrix, 'named', @qel_tag_named_matrix, 'read', @qel_tag_read, ...
              'codes', @qel_tag_codes);
end
