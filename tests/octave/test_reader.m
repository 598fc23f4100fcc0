function test_reader ()
%TEST_READER  qel_tags, qel_read_info, qel_read_raw and qel_read_evoked
%  against MNE-Python on the files of tests/mne/make_reader_fixtures.py and
%  on the real recordings of ../shared/fiff-samples (skipped when absent).
%  Every value must be equal to what MNE reads, bit for bit, by both roads:
%  from the file name (read in windows) and from the bytes in memory.
  d = e2e_reader_fixture_dir ();
  cases = e2e_manifest (d);
  nreal = 0;
  for c = 1:numel (cases)
    k = cases{c};
    fif = k{3};
    if fif(1) ~= '/'
      fif = fullfile (d, fif);
    end
    if ~exist (fif, 'file')
      e2e_skip ('test_reader', sprintf ('%s (%s is absent)', k{1}, fif));
      continue;
    end
    nreal = nreal + strncmp (k{1}, 'real_', 5);
    M = load (fullfile (d, [k{1}, '.mat']));
    t0 = tic;
    lastwarn ('');
    check_tags (k{1}, fif, M);
    if strcmp (k{2}, 'raw')
      check_raw (k{1}, fif, M);
    else
      check_evoked (k{1}, fif, M);
    end
    [msg, id] = lastwarn ();
    assert (~strncmp (id, 'qel_core:', 9), '%s: a warning MNE does not give: %s', k{1}, msg);
    fprintf ('test_reader: %-32s agrees with MNE (%.2f s)\n', k{1}, toc (t0));
  end
  if nreal == 0
    e2e_skip ('test_reader', 'the real recordings (../shared/fiff-samples is absent)');
  end
  check_nul_names (d);
end

function check_nul_names (d)
  % Name lists with a NUL inside a name, kept as MNE-Python keeps it (a .mat
  % file cannot hold a NUL: make_reader_fixtures.py asserts these values).
  info = qel_read_info (fullfile (d, 'raw_nul_names.fif'));
  assert (isequal (info.bads, {'MISC_AUX_CHANNEL_RIGHT'}), 'raw_nul_names: bads %s', strjoin (info.bads, ', '));
  c = info.projs(1).col_names;
  assert (strcmp (c{1}, ['MEG', char(0), '0113']) && strcmp (c{2}, 'MEG 0112'), ...
          'raw_nul_names: projector column names %s', strjoin (c, ', '));
end

function check_raw (name, fif, M)
  info = qel_read_info (fif);
  e2e_check_info (name, info, M);
  raw = qel_read_raw (fif);
  assert (isequal (class (raw.data), 'double') && isequal (raw.data, M.data), '%s: data differ from MNE', name);
  assert (isequal (raw.times, M.times), '%s: times differ from MNE', name);
  assert (isequal (raw.ch_names, info.ch_names), '%s: ch_names', name);
  e2e_check_info (name, raw.info, M);

  seg = qel_read_raw (fif, 'picks', M.sel_picks, 'start', M.sel_start, 'stop', M.sel_stop);
  assert (isequal (seg.data, M.sel_data), '%s: the selection differs from MNE', name);
  assert (isequal (seg.times, M.times(M.sel_start + 1:M.sel_stop)), '%s: selection times', name);
  byname = qel_read_raw (fif, 'picks', info.ch_names(M.sel_picks), 'start', M.sel_start, ...
                         'stop', M.sel_stop, 'precision', 'single');
  assert (isequal (byname.data, single (M.sel_data)), '%s: single-precision selection by name', name);

  % The same bits from the bytes in memory (a split set: only its first part).
  if isempty (strfind (fif, '.gz')) && ~strcmp (name, 'raw_split')
    B = e2e_read_bytes (fif);
    assert (isequal (rmfield (qel_read_raw (B), 'filenames'), rmfield (raw, 'filenames')), ...
            '%s: the bytes road differs from the file road', name);
    assert (isequal (qel_tags (B), qel_tags (fif)), '%s: qel_tags by bytes and by name differ', name);
  end
end

function check_evoked (name, fif, M)
  ev = qel_read_evoked (fif, 'proj', false);
  assert (numel (ev) == M.nsets, '%s: %d sets, MNE has %d', name, numel (ev), M.nsets);
  e2e_check_info (name, ev(1).info, M);
  for s = 1:numel (ev)
    what = sprintf ('%s set %d', name, s);
    assert (isequal (ev(s).comment, M.ev_comment{s}), '%s: comment', what);
    assert (isequal (ev(s).nave, M.ev_nave(s)), '%s: nave', what);
    assert (isequal (ev(s).kind, M.ev_kind{s}), '%s: kind', what);
    assert (isequal (ev(s).first, M.ev_first(s)) && isequal (ev(s).last, M.ev_last(s)), '%s: first/last', what);
    assert (isequal (ev(s).times, M.ev_times{s}), '%s: times differ from MNE', what);
    assert (isequal (ev(s).data, M.ev_data{s}), '%s: data differ from MNE', what);
  end
  if isempty (strfind (fif, '.gz'))
    assert (isequaln (qel_read_evoked (e2e_read_bytes (fif), 'proj', false), ev), '%s: bytes and file roads differ', name);
  end
  % Sets by comment and kind, as read_evokeds (condition=...) gives them,
  % and by 1-based index, in the order asked.
  for s = 1:numel (ev)
    what = sprintf ('%s condition ''%s'' (%s)', name, ev(s).comment, ev(s).kind);
    if M.cond_ok(s)
      one = qel_read_evoked (fif, 'condition', ev(s).comment, 'kind', ev(s).kind, 'proj', false);
      assert (isscalar (one) && isequal (one.data, M.cond_data{s}), '%s: not MNE''s set', what);
    else
      e2e_expect_failure ('qel_core:badArgument', @() qel_read_evoked (fif, 'condition', ev(s).comment, ...
                                                                       'kind', ev(s).kind), what);
    end
    assert (isequaln (qel_read_evoked (fif, 'condition', s, 'proj', false), ev(s)), '%s: set %d by index', name, s);
  end
  assert (isequaln (qel_read_evoked (fif, 'condition', numel (ev):-1:1, 'proj', false), fliplr (ev)), '%s: sets in the order asked', name);
  e2e_expect_failure ('qel_core:badArgument', @() qel_read_evoked (fif, 'condition', numel (ev) + 1), ...
                      [name, ': a set past the last']);
  e2e_expect_failure ('qel_core:badArgument', @() qel_read_evoked (fif, 'condition', 'no such set'), ...
                      [name, ': a comment no set has']);
  if ~any (strcmp ({ev.kind}, 'standard_error'))
    e2e_expect_failure ('qel_core:badArgument', @() qel_read_evoked (fif, 'condition', ev(1).comment, ...
                                                                     'kind', 'standard_error'), [name, ': another kind']);
  end
  e2e_expect_failure ('qel_core:badArgument', @() qel_read_evoked (fif, 'kind', 'mean'), [name, ': a kind MNE lacks']);
  % Baselines as read_evokeds (baseline=...) subtracts them (NaN in the
  % fixture: MNE's None).
  for b = 1:size (M.bl_args, 1)
    arg = M.bl_args(b, :);
    arg(isnan (arg) & [true, false]) = -Inf;
    arg(isnan (arg)) = Inf;
    if isempty (M.bl_data{b})
      e2e_expect_failure ('qel_core:badArgument', @() qel_read_evoked (fif, 'baseline', arg), ...
                          sprintf ('%s: baseline %s', name, mat2str (arg)));
      continue;
    end
    got = qel_read_evoked (fif, 'baseline', arg, 'proj', false);
    for s = 1:numel (got)
      a = got(s).data;
      w = M.bl_data{b}{s};
      assert (isequal (typecast (a(:), 'uint64'), typecast (w(:), 'uint64')), ...
              '%s: baseline %s, set %d: differs from MNE by %g', name, mat2str (arg), s, max (abs (a(:) - w(:))));
    end
  end
end

function check_tags (name, fif, M)
  % qel_tags lists the tags of MNE's directory, and its blocks are MNE's
  % tree: in pre-order, each with as many tags of its own and children.
  T = qel_tags (fif);
  assert (isequal (T.pos, M.dir_pos) && isequal (T.kind, M.dir_kind) && isequal (T.type, M.dir_type) ...
          && isequal (T.size, M.dir_size) && isequal (T.next, M.dir_next), ...
          '%s: qel_tags differs from MNE''s directory', name);
  nb = numel (T.blocks.kind);
  assert (isequal (T.blocks.kind, M.tree_block), '%s: the blocks differ from MNE''s tree', name);
  nent = zeros (1, nb);
  nchild = zeros (1, nb);
  for b = 1:nb
    nent(b) = sum (T.block == b & T.kind ~= 104 & T.kind ~= 105);
    nchild(b) = sum (T.blocks.parent == b);
  end
  assert (isequal (nent, M.tree_nent) && isequal (nchild, M.tree_nchild), ...
          '%s: the tags or children of the blocks differ from MNE''s tree', name);
  assert (isequal (T.block_kind, [0, T.blocks.kind](T.block + 1)), '%s: block_kind', name);
end
