function test_proj ()
%TEST_PROJ  SSP projectors in qel_read_raw, qel_epochs, qel_read_epochs and
%  qel_read_evoked against MNE-Python on the files of
%  tests/mne/make_proj_fixtures.py and the real recordings
%  test_move_anon_erm_raw.fif and test_ctf_comp_raw.fif (with an SSP
%  projector MNE adds; skipped when ../shared/fiff-samples is absent).
%
%  Projectors partly active, all active, on bad channels and on a channel
%  the recording lacks; crossed with picks (the operator of the raw made on
%  every channel, that of epochs on the picks), start and stop, single
%  precision, baselines, rejection that the projection decides, 'delayed',
%  one channel, one epoch, one time point, one sample, a split epochs set
%  and two evoked sets.  Data within 1e-12 of the largest value of their
%  channel type (the largest such difference is printed per case); class,
%  shape, channels, selection, drop log, the projectors' active flags and
%  MNE's warning for a vector cut down by the picks exactly.  On the CTF
%  recording, whose channels outside the projector (a clock channel of
%  large values) MNE's operator couples to the others by its rounding,
%  the data within 1e-12 of the exact projection (the identity on those
%  channels) instead, and within 1e-3 of MNE's.
  d = e2e_generated_dir ('make_proj_fixtures.py', 'proj_fixtures', 'manifest.txt', 'make_reader_fixtures.py');
  cases = e2e_manifest (d);
  nreal = 0;
  for c = 1:numel (cases)
    k = cases{c};
    name = k{1};
    fif = e2e_epochs_path (d, k{3});
    if ~exist (fif, 'file')
      e2e_skip ('test_proj', sprintf ('%s (%s is absent)', name, fif));
      continue;
    end
    nreal = nreal + strncmp (name, 'real_', 5);
    M = load (fullfile (d, [name, '.mat']));
    proj = proj_arg (M.proj);
    lastwarn ('');
    switch k{2}
      case 'raw'
        args = {'proj', proj, 'start', M.start};
        if ~isempty (M.stop)
          args = [args, {'stop', M.stop}];
        end
        if ~isempty (M.picks)
          args = [args, {'picks', e2e_cellrow(M.picks)}];
        end
        got = qel_read_raw (fif, args{:});
      case {'epochs', 'error'}
        args = {'proj', proj, 'baseline', e2e_baseline_arg(M.baseline)};
        if isfield (M, 'decim')
          args = [args, {'decim', M.decim, 'detrend', e2e_emptyrow(M.detrend)}];
        end
        if ~isempty (M.picks)
          args = [args, {'picks', e2e_cellrow(M.picks)}];
        end
        types = e2e_cellrow (M.reject_types);
        if ~isempty (types)
          args = [args, {'reject', cell2struct(num2cell(M.reject_vals(:)), types(:), 1)}];
        end
        if strcmp (k{2}, 'error')
          % MNE makes the operator whatever proj is, and fails on it.
          e2e_expect_failure ('qel_core:projNoComponents', @() qel_epochs (fif, M.ev, M.tmin, M.tmax, args{:}), name);
          fprintf ('test_proj: %-26s fails as MNE does (%s)\n', name, M.err);
          continue;
        end
        got = qel_epochs (fif, M.ev, M.tmin, M.tmax, args{:});
      case 'epo'
        got = qel_read_epochs (fif, 'proj', proj);
      case 'ave'
        got = qel_read_evoked (fif, 'condition', M.condition, 'baseline', e2e_baseline_arg (M.baseline), 'proj', proj);
    end
    [~, said] = lastwarn ();
    worst = check (name, got, M);
    if isfield (M, 'warned')
      assert (strcmp (said, 'qel_core:projReduced') == logical (M.warned), '%s: warning ''%s'', MNE''s %d', ...
              name, said, M.warned);
    end
    if ~isfield (M, 'exact')
      fprintf ('test_proj: %-26s agrees with MNE (largest difference %.2g of its type''s range)\n', name, worst);
    end
    if strcmp (name, 'raw_picks')
      check_single (fif, args, M);
    end
  end
  if nreal == 0
    e2e_skip ('test_proj', 'the real recording (../shared/fiff-samples is absent)');
  end
  check_roads (d);
  check_errors (d);
end

function worst = check (name, got, M)
  assert (isa (got.data, 'double') && isreal (got.data), '%s: data of class %s', name, class (got.data));
  assert (isequal (size (got.data), size (M.data)), '%s: data %s, MNE''s %s', name, ...
          mat2str (size (got.data)), mat2str (size (M.data)));
  if isfield (got, 'ch_names')
    assert (isequal (got.ch_names, e2e_cellrow (M.ch_names)), '%s: channels differ', name);
  end
  assert (isequal ([got.info.projs.active], logical (M.active)), '%s: active %s, MNE''s %s', name, ...
          mat2str ([got.info.projs.active]), mat2str (logical (M.active)));
  if isfield (M, 'selection')
    assert (isequal (got.selection, M.selection), '%s: selection differs', name);
    log = cellfun (@e2e_cellrow, e2e_cellrow (M.drop_log), 'UniformOutput', false);
    assert (isequal (got.drop_log, log), '%s: drop log differs', name);
  end
  % Each channel type against its own largest value: a stim channel is
  % exact, an EEG channel is not judged by a magnetometer's scale.
  types = e2e_cellrow (M.types);
  if isfield (M, 'exact')
    % Where MNE's operator couples the channels no projector reaches to the
    % others (by its rounding), ours is held to the exact projection; how
    % far MNE is from it is printed, and bounded.
    off = by_type (got.data, M.data, types);
    worst = by_type (got.data, M.exact, types, name, 'the exact projection');
    mne_off = by_type (M.data, M.exact, types);
    fprintf ('test_proj: %-26s from MNE %.2g, from the exact projection %.2g (MNE''s own %.2g)\n', ...
             name, off, worst, mne_off);
    assert (off <= 1e-3, '%s: data differ from MNE by %.3g of their largest value', name, off);
    return;
  end
  worst = by_type (got.data, M.data, types, name, 'MNE');
end

function worst = by_type (a, b, types, name, what)
  % The largest difference of a and b, by channel type, as a fraction of
  % the type's largest value in b; within 1e-12 when name and what are given.
  worst = 0;
  for t = unique (types)
    rows = strcmp (types, t{1});
    want = b(rows, :, :);
    have = a(rows, :, :);
    err = max (abs (have(:) - want(:)));
    top = max (abs (want(:)));
    if isempty (err) || err == 0
      continue;
    end
    rel = err / top;
    if nargin > 3
      assert (rel <= 1e-12, '%s: %s data differ from %s by %.3g of their largest value', name, t{1}, what, rel);
    end
    worst = max (worst, rel);
  end
end

function check_single (fif, args, M)
  % Single precision: the projected doubles, rounded once.
  got = qel_read_raw (fif, args{:}, 'precision', 'single');
  assert (isa (got.data, 'single') && isequal (size (got.data), size (M.data)), 'raw_picks: single result');
  err = abs (double (got.data) - M.data);
  assert (all (err(:) <= eps (single (abs (M.data(:))))), 'raw_picks: single data not MNE''s rounded');
end

function check_roads (d)
  % The same results from the bytes in memory, and with picks the rows of
  % the whole projected recording.
  f = fullfile (d, 'partial-epo.fif');
  assert (isequaln (qel_read_epochs (e2e_read_bytes (f)), qel_read_epochs (f)), 'epochs: bytes and file roads differ');
  f = fullfile (d, 'partial_raw.fif');
  whole = qel_read_raw (f, 'proj', true);
  some = qel_read_raw (f, 'proj', true, 'picks', [13, 2, 5], 'start', 7, 'stop', 9);
  assert (isequal (some.data, whole.data([13, 2, 5], 8:9)), 'raw: picked rows differ from the whole');
  assert (isequal (some.info.projs, whole.info.projs), 'raw: picked info differs');
  % Projected data equal what the operator does to the unprojected data.
  plain = qel_read_evoked (fullfile (d, 'partial-ave.fif'), 'proj', false);
  done = qel_read_evoked (fullfile (d, 'partial-ave.fif'));
  assert (numel (done) == 2 && ~isequal (done(1).data, plain(1).data), 'evoked: the projection changed nothing');
end

function check_errors (d)
  f = fullfile (d, 'partial_raw.fif');
  ev = [1334, 0, 1];
  x = @e2e_expect_failure;
  x ('qel_core:badArgument', @() qel_read_raw (f, 'proj', 'yes'));
  x ('qel_core:badArgument', @() qel_read_raw (f, 'proj', [true, true]));
  x ('qel_core:badArgument', @() qel_read_epochs (fullfile (d, 'partial-epo.fif'), 'proj', 'delayed'));
  x ('qel_core:badArgument', @() qel_read_evoked (fullfile (d, 'partial-ave.fif'), 'proj', NaN));
  x ('qel_core:badArgument', @() qel_epochs (f, ev, -0.1, 0.1, 'proj', 'later'));
  x ('qel_core:badArgument', @() qel_epochs (f, ev, -0.1, 0.1, 'proj', {}));
end

function p = proj_arg (s)
  if strcmp (s, 'delayed')
    p = 'delayed';
  else
    p = strcmp (s, 'true');
  end
end
