function test_reader_shapes ()
%TEST_READER_SHAPES  The reader functions against MNE-Python on files of
%  many shapes (tests/mne/make_shape_fixtures.py): 1 to 400 channels,
%  buffers of one sample to over 4 MB, 16-bit to double samples, split sets
%  (by name and by part number), skips at part boundaries, MaxShield, runs
%  of large tags with blocks among them, evoked files of size one.
%
%  Every case is read by name and as uint8 bytes and must agree with MNE
%  bit for bit, by class and shape: data and times (double, and single for
%  'precision','single'), selections of picks and spans (by index, by
%  name, by channel type with spans in seconds), every info field,
%  and the tag directory and block tree of every part; a split set also
%  from each later part on, by name and by bytes.  Cuts of the first
%  part (and of a split set's last part) at tag boundaries inside the raw
%  block and inside a tag give a prefix of the data and a qel_core:truncated
%  warning.  Every case runs; the failures are listed at the end.
  d = e2e_shape_fixture_dir ();
  cases = e2e_manifest (d);
  fails = cell (1, 0);
  for c = 1:numel (cases)
    k = cases{c};
    name = k{1};
    M = load (fullfile (d, [name, '.mat']));
    t0 = tic;
    nf = numel (fails);
    fails = attempt (fails, name, 'tags', @() check_tags (name, d, M));
    if strcmp (k{2}, 'raw')
      fails = attempt (fails, name, 'by name', @() check_raw_name (name, d, M));
      fails = attempt (fails, name, 'selections', @() check_selections (name, d, M));
      fails = attempt (fails, name, 'type selections', @() check_type_selections (name, d, M));
      if ~isfield (M, 'gz')        % the bytes of a .gz file are not FIFF
        fails = attempt (fails, name, 'by bytes', @() check_raw_bytes (name, d, M));
        fails = attempt (fails, name, 'cuts', @() check_cuts (name, d, M));
      end
      if numel (M.parts) > 1
        fails = attempt (fails, name, 'later parts', @() check_later_parts (name, d, M));
      end
    else
      fails = attempt (fails, name, 'evoked', @() check_evoked (name, d, M));
    end
    if numel (fails) == nf
      fprintf ('test_reader_shapes: %-34s agrees with MNE (%.2f s)\n', name, toc (t0));
    end
  end
  if ~isempty (fails)
    error ('test_reader_shapes:failed', '%d failures in %d cases:\n  %s', numel (fails), ...
           numel (cases), strjoin (fails, '\n  '));
  end
end

function fails = attempt (fails, name, what, f)
  % Run one group of checks; a failure is listed, and the next group runs.
  try
    f ();
  catch err
    msg = sprintf ('%s [%s]: %s (%s)', name, what, err.message, err.identifier);
    fprintf ('test_reader_shapes: FAIL %s\n', msg);
    fails{end + 1} = msg;
  end
end

% ---------------------------------------------------------------- tags

function check_tags (name, d, M)
  % Every part's qel_tags against MNE's directory and tree; the first part
  % also by bytes.
  for p = 1:numel (M.parts)
    fif = fullfile (d, M.parts{p});
    what = sprintf ('%s part %d', name, p);
    T = qel_tags (fif);
    check_tree (what, T, M.part_tree{p});
    if p == 1 && ~isfield (M, 'gz')
      assert (isequal (qel_tags (e2e_read_bytes (fif)), T), '%s: qel_tags by bytes and by name differ', what);
    end
  end
end

function check_tree (what, T, MT)
  n = numel (MT.dir_pos);
  for f = {'pos', 'kind', 'type', 'size', 'next', 'block', 'block_kind'}
    x = T.(f{1});
    assert (isa (x, 'double') && isequal (size (x), [1, n]), '%s: T.%s is %s %s, not double 1 x %d', ...
            what, f{1}, class (x), mat2str (size (x)), n);
  end
  assert (isequal (T.pos, MT.dir_pos) && isequal (T.kind, MT.dir_kind) && isequal (T.type, MT.dir_type) ...
          && isequal (T.size, MT.dir_size), '%s: qel_tags differs from MNE''s directory', what);
  nb = numel (MT.tree_block);
  assert (isequal (T.blocks.kind, MT.tree_block), '%s: the block kinds %s differ from MNE''s tree %s', ...
          what, mat2str (T.blocks.kind), mat2str (MT.tree_block));
  % Each tag in the block MNE files it under; start and end tags in the
  % block they open and close.
  bad = find (T.block ~= MT.dir_block, 1);
  assert (isempty (bad), '%s: the tag at byte %d (kind %d) lies in block %d, in MNE''s tree %d', ...
          what, T.pos(max ([bad, 1])), T.kind(max ([bad, 1])), T.block(max ([bad, 1])), MT.dir_block(max ([bad, 1])));
  assert (isequal (T.block(T.blocks.start), 1:nb) && all (T.blocks.stop > 0) ...
          && isequal (T.block(T.blocks.stop), 1:nb), '%s: a start or end tag lies outside its block', what);
  nent = zeros (1, nb);
  nchild = zeros (1, nb);
  for b = 1:nb
    nent(b) = sum (T.block == b & T.kind ~= 104 & T.kind ~= 105);
    nchild(b) = sum (T.blocks.parent == b);
  end
  assert (isequal (nent, MT.tree_nent) && isequal (nchild, MT.tree_nchild), ...
          '%s: the tags or children of the blocks differ from MNE''s tree', what);
  kinds = [0, T.blocks.kind];
  assert (isequal (T.block_kind, kinds(T.block + 1)), '%s: block_kind', what);
end

% ---------------------------------------------------------------- raw

function check_raw_name (name, d, M)
  fif = fullfile (d, M.parts{1});
  lastwarn ('');
  info = qel_read_info (fif);
  e2e_check_info (name, info, M);
  raw = qel_read_raw (fif);
  [~, wid] = lastwarn ();
  assert (isempty (wid), '%s: a whole file warns %s', name, wid);
  check_data (name, raw, M.data, M.times, info.ch_names, 'double');
  e2e_check_info (name, raw.info, M);
  assert (isequal (raw.first_samp, M.first_samp), '%s: raw.first_samp %d, MNE''s %d', name, raw.first_samp, ...
          M.first_samp);
  rs = qel_read_raw (fif, 'precision', 'single');
  check_data ([name, ' single'], rs, single (M.data), M.times, info.ch_names, 'single');
end

function check_selections (name, d, M)
  % Each selection by index in double and by name in single.
  fif = fullfile (d, M.parts{1});
  names = M.ch_names;
  for k = 1:numel (M.sel_picks)
    picks = M.sel_picks{k};
    s = M.sel_start(k);
    e = M.sel_stop(k);
    what = sprintf ('%s selection %d (%d channels, [%d, %d))', name, k, numel (picks), s, e);
    seg = qel_read_raw (fif, 'picks', picks, 'start', s, 'stop', e);
    check_data (what, seg, M.sel_data{k}, M.times(s + 1:e), names(picks), 'double');
    seg = qel_read_raw (fif, 'picks', names(picks), 'start', s, 'stop', e, 'precision', 'single');
    check_data ([what, ' single by name'], seg, single (M.sel_data{k}), M.times(s + 1:e), names(picks), 'single');
  end
end

function check_type_selections (name, d, M)
  % Picks by type or group with spans in seconds, as get_data (picks,
  % tmin=, tmax=) gives them.
  fif = fullfile (d, M.parts{1});
  for k = 1:numel (M.tsel_picks)
    args = {'picks', M.tsel_picks{k}};
    if ~isnan (M.tsel_tmin(k))
      args = [args, {'tmin', M.tsel_tmin(k)}];
    end
    if ~isnan (M.tsel_tmax(k))
      args = [args, {'tmax', M.tsel_tmax(k)}];
    end
    what = sprintf ('%s picks ''%s'', tmin %.17g, tmax %.17g', name, M.tsel_picks{k}, M.tsel_tmin(k), M.tsel_tmax(k));
    r = qel_read_raw (fif, args{:});
    check_data (what, r, M.tsel_data{k}, M.tsel_times{k}, M.tsel_names{k}, 'double');
  end
end

function check_raw_bytes (name, d, M)
  % The first part's bytes: the whole recording when it has one part, else
  % that part alone with a qel_core:splitNotFollowed warning.
  fif = fullfile (d, M.parts{1});
  B = e2e_read_bytes (fif);
  n1 = M.part_nsamp(1);
  if numel (M.parts) == 1
    lastwarn ('');
    raw = qel_read_raw (B);
    [~, wid] = lastwarn ();
    assert (isempty (wid), '%s: the bytes of a whole file warn %s', name, wid);
    assert (isequal (rmfield (raw, 'filenames'), rmfield (qel_read_raw (fif), 'filenames')), ...
            '%s: the bytes road differs from the file road', name);
    assert (isequal (qel_read_info (B), qel_read_info (fif)), '%s: qel_read_info by bytes and by name differ', name);
  else
    raw = warned ('qel_core:splitNotFollowed', @() qel_read_raw (B), [name, ' by bytes']);
    check_data ([name, ' first part by bytes'], raw, M.data(:, 1:n1), M.times(1:n1), M.ch_names, 'double');
    assert (isequal (raw.info.last_samp, M.first_samp + n1 - 1), '%s: the first part by bytes ends at %d, not %d', ...
            name, raw.info.last_samp, M.first_samp + n1 - 1);
  end
  for k = 1:numel (M.sel_picks)
    s = M.sel_start(k);
    e = M.sel_stop(k);
    if e <= n1
      seg = quiet (@() qel_read_raw (B, 'picks', M.sel_picks{k}, 'start', s, 'stop', e, 'precision', 'single'));
      check_data (sprintf ('%s selection %d by bytes', name, k), seg, single (M.sel_data{k}), ...
                  M.times(s + 1:e), M.ch_names(M.sel_picks{k}), 'single');
    end
  end
end

function check_later_parts (name, d, M)
  % Read from a later part on: by name that part and the rest (MNE gives
  % that part's first sample), by bytes that part alone, with a
  % qel_core:splitNotFollowed warning unless it is the last.
  at = cumsum ([0, M.part_nsamp]);
  np = numel (M.parts);
  for p = 2:np
    fif = fullfile (d, M.parts{p});
    what = sprintf ('%s from part %d', name, p);
    r = qel_read_raw (fif);
    n = at(end) - at(p);
    check_data (what, r, M.data(:, at(p) + 1:end), M.times(1:n), M.ch_names, 'double');
    assert (isequal ([r.info.first_samp, r.info.last_samp], [M.part_first_samp(p), M.part_first_samp(p) + n - 1]), ...
            '%s: first_samp and last_samp %s, MNE''s %s', what, mat2str ([r.info.first_samp, r.info.last_samp]), ...
            mat2str ([M.part_first_samp(p), M.part_first_samp(p) + n - 1]));
    if isfield (M, 'gz')
      continue;
    end
    B = e2e_read_bytes (fif);
    if p < np
      r = warned ('qel_core:splitNotFollowed', @() qel_read_raw (B), [what, ' by bytes']);
    else
      lastwarn ('');
      r = qel_read_raw (B);
      [~, wid] = lastwarn ();
      assert (isempty (wid), '%s: the last part by bytes warns %s', what, wid);
    end
    n = M.part_nsamp(p);
    check_data ([what, ' by bytes'], r, M.data(:, at(p) + 1:at(p + 1)), M.times(1:n), M.ch_names, 'double');
  end
end

function check_data (what, r, data, times, names, cls)
  assert (isa (r.data, cls), '%s: data is %s, not %s', what, class (r.data), cls);
  assert (isequal (size (r.data), size (data)), '%s: data is %s, MNE''s %s', what, mat2str (size (r.data)), ...
          mat2str (size (data)));
  assert (isequal (r.data, data), '%s: data differ from MNE (%d values)', what, sum (r.data(:) ~= data(:)));
  assert (isa (r.times, 'double') && isequal (r.times, times), '%s: times differ from MNE', what);
  assert (isequal (r.ch_names, reshape (names, 1, [])), '%s: ch_names differ', what);
end

% ---------------------------------------------------------------- cuts

function check_cuts (name, d, M)
  % Cuts of the first part by both roads, and of a split set's last part
  % by name: complete buffers only, and a qel_core:truncated warning.  A
  % cut that keeps the reference to the next part reads, by name, the
  % whole set (the later parts are whole).
  fif = fullfile (d, M.parts{1});
  B = e2e_read_bytes (fif);
  tmp = tempname ();
  mkdir (tmp);
  cleaner = onCleanup (@() remove_dir (tmp));
  for p = 2:numel (M.parts)
    copyfile (fullfile (d, M.parts{p}), fullfile (tmp, M.parts{p}));
  end
  cut = fullfile (tmp, M.parts{1});
  for k = 1:numel (M.cut_pos)
    n = M.cut_pos(k);
    what = sprintf ('%s cut at byte %d of %d', name, n, numel (B));
    r = warned ('qel_core:truncated', @() quiet (@() qel_read_raw (B(1:n))), [what, ' by bytes']);
    check_prefix ([what, ' by bytes'], r, M, M.cut_nsamp(k));
    % The complete tags, in the blocks of the whole file; the info as a
    % whole file's, up to the samples.
    T = warned ('qel_core:truncated', @() qel_tags (B(1:n)), [what, ' qel_tags']);
    check_tag_prefix (what, T, M.part_tree{1}, n);
    info = warned ('qel_core:truncated', @() quiet (@() qel_read_info (B(1:n))), [what, ' qel_read_info']);
    Mc = M;
    Mc.last_samp = M.first_samp + M.cut_nsamp(k) - 1;
    e2e_check_info ([what, ' qel_read_info'], info, Mc);
    write_bytes (cut, B(1:n));
    want = M.cut_nsamp(k);
    if M.cut_follow(k)
      want = size (M.data, 2);
    end
    r = warned ('qel_core:truncated', @() qel_read_raw (cut), [what, ' by name']);
    check_prefix ([what, ' by name'], r, M, want);
  end
  if numel (M.parts) > 1
    copyfile (fif, cut);
    last = fullfile (tmp, M.parts{end});
    L = e2e_read_bytes (last);
    for k = 1:numel (M.cut_last_pos)
      n = M.cut_last_pos(k);
      what = sprintf ('%s, its last part cut at byte %d of %d,', name, n, numel (L));
      write_bytes (last, L(1:n));
      r = warned ('qel_core:truncated', @() qel_read_raw (cut), what);
      check_prefix (what, r, M, M.cut_last_nsamp(k));
    end
  end
end

function check_tag_prefix (what, T, MT, n)
  m = sum (MT.dir_pos + 16 + MT.dir_size <= n);
  assert (isequal (T.pos, MT.dir_pos(1:m)) && isequal (T.kind, MT.dir_kind(1:m)) ...
          && isequal (T.size, MT.dir_size(1:m)), '%s: qel_tags lists %d tags, not the %d complete ones', ...
          what, numel (T.pos), m);
  assert (isequal (T.block, MT.dir_block(1:m)), '%s: qel_tags puts the tags in other blocks than the whole file''s', what);
  nb = numel (T.blocks.kind);
  assert (isequal (T.blocks.kind, MT.tree_block(1:nb)), '%s: block kinds %s', what, mat2str (T.blocks.kind));
  assert (any (T.blocks.stop == 0), '%s: no block is left open', what);
end

function check_prefix (what, r, M, want)
  n = size (r.data, 2);
  assert (n == want, '%s: %d samples, the complete buffers hold %d', what, n, want);
  check_data (what, r, M.data(:, 1:n), M.times(1:n), M.ch_names, 'double');
  assert (isequal (r.info.last_samp, M.first_samp + n - 1), '%s: last_samp %d, not %d', what, ...
          r.info.last_samp, M.first_samp + n - 1);
end

% ---------------------------------------------------------------- evoked

function check_evoked (name, d, M)
  fif = fullfile (d, M.parts{1});
  ev = qel_read_evoked (fif, 'proj', false);
  assert (numel (ev) == M.nsets, '%s: %d sets, MNE has %d', name, numel (ev), M.nsets);
  e2e_check_info (name, ev(1).info, M);
  for s = 1:numel (ev)
    what = sprintf ('%s set %d', name, s);
    assert (isequal (ev(s).comment, M.ev_comment{s}), '%s: comment', what);
    assert (isequal (ev(s).nave, M.ev_nave(s)), '%s: nave', what);
    assert (isequal (ev(s).kind, M.ev_kind{s}), '%s: kind', what);
    assert (isequal (ev(s).first, M.ev_first(s)) && isequal (ev(s).last, M.ev_last(s)), '%s: first/last', what);
    assert (isa (ev(s).times, 'double') && isequal (ev(s).times, M.ev_times{s}), '%s: times differ from MNE', what);
    assert (isa (ev(s).data, 'double') && isequal (size (ev(s).data), size (M.ev_data{s})), ...
            '%s: data is %s %s, MNE''s double %s', what, class (ev(s).data), mat2str (size (ev(s).data)), ...
            mat2str (size (M.ev_data{s})));
    assert (isequal (ev(s).data, M.ev_data{s}), '%s: data differ from MNE', what);
  end
  assert (isequaln (qel_read_evoked (e2e_read_bytes (fif), 'proj', false), ev), '%s: bytes and file roads differ', name);
end

% ---------------------------------------------------------------- helpers

function r = warned (id, f, what)
  % r = f (), which must warn id: run once with that warning made an
  % error, to see it, and once with it off, for the result.
  old = warning ('query', id);
  warning ('error', id);
  got = '(no warning)';
  try
    f ();
  catch err
    got = sprintf ('%s (%s)', err.identifier, err.message);
  end
  warning ('off', id);
  try
    r = f ();
  catch err
    warning (old.state, id);
    rethrow (err);
  end
  warning (old.state, id);
  assert (strncmp (got, [id, ' '], numel (id) + 1), '%s: wanted a %s warning, got %s', what, id, got);
end

function r = quiet (f)
  % f () without the qel_core:splitNotFollowed warning that the bytes of a
  % split set's part give.
  old = warning ('query', 'qel_core:splitNotFollowed');
  warning ('off', 'qel_core:splitNotFollowed');
  try
    r = f ();
  catch err
    warning (old.state, 'qel_core:splitNotFollowed');
    rethrow (err);
  end
  warning (old.state, 'qel_core:splitNotFollowed');
end

function write_bytes (file, B)
  fid = fopen (file, 'w');
  assert (fid >= 0, 'cannot write %s', file);
  fwrite (fid, B, 'uint8');
  fclose (fid);
end

function remove_dir (tmp)
  if exist (tmp, 'dir')
    if exist ('OCTAVE_VERSION', 'builtin')
      confirm_recursive_rmdir (false, 'local');
    end
    rmdir (tmp, 's');
  end
end
