function test_memory ()
%TEST_MEMORY  qel_epochs and qel_find_events of a raw struct in memory:
%  the same calls on a file and on qel_read_raw of it give the same
%  result; on a struct changed in memory (a channel zeroed, rows scaled,
%  stim values and annotations changed) they give what mne.Epochs and
%  find_events give of a Raw changed alike (tests/mne/make_memory_fixtures.py);
%  a struct read with 'picks', one channel, one epoch; bad structs.
  d = e2e_generated_dir ('make_memory_fixtures.py', 'memory_fixtures', 'manifest.txt', ...
                         'make_proj_fixtures.py', 'make_reader_fixtures.py');
  fif = fullfile (d, 'mem_raw.fif');
  M = load (fullfile (d, 'cases.mat'));
  check_file_cases ();
  check_edited (fif, M);
  check_picked (fif);
  check_bad (fif);
  check_crop (d, M);
  check_pick (d, M, fif);
  check_concatenate (d, M, fif);
end

function check_concatenate (d, M, fif)
  % concatenate_raws of crops of one recording (different first samples;
  % without and with a date): data, first_samp, annotations with the
  % boundaries, bit for bit; other channels, rates, bads refused.
  C = M.concat;
  for k = 1:numel (C)
    c = C{k};
    raw = qel_read_raw (fullfile (d, c.file));
    parts = cell (1, size (c.crops, 1));
    for j = 1:numel (parts)
      parts{j} = crop_all (raw, c.crops(j, :));
    end
    r = qel_concatenate (parts);
    what = sprintf ('concatenate %d (%s)', k, c.file);
    assert (isequal (size (r.data), size (c.data)) && isequal (typecast (r.data(:), 'uint64'), ...
            typecast (c.data(:), 'uint64')), '%s: data', what);
    assert (r.first_samp == c.first_samp && r.info.last_samp == c.first_samp + size (c.data, 2) - 1, ...
            '%s: first_samp', what);
    assert (isequal (r.times, (0:size (c.data, 2) - 1) / raw.info.sfreq), '%s: times', what);
    A = r.annotations;
    assert (isequal (A.description, e2e_cellrow (c.annot_description)), '%s: descriptions {%s}, MNE {%s}', ...
            what, strjoin (A.description, ', '), strjoin (e2e_cellrow (c.annot_description), ', '));
    assert (isequal (A.onset, e2e_emptyrow (c.annot_onset)) || (isempty (A.onset) && isempty (c.annot_onset)), ...
            '%s: onsets %s, MNE %s', what, mat2str (A.onset, 17), mat2str (c.annot_onset, 17));
    assert (isequal (A.duration, e2e_emptyrow (c.annot_duration)) || (isempty (A.duration) && isempty (c.annot_duration)), ...
            '%s: durations', what);
  end
  % Epochs across a join are dropped for the boundary.
  raw = qel_read_raw (fif);
  j = qel_concatenate ({qel_crop(raw, 0, 1), qel_crop(raw, 3, 5)});
  ev = [j.first_samp + 251, 0, 1; j.first_samp + 400, 0, 1];
  ep = qel_epochs (j, ev, -0.1, 0.1);
  assert (isequal (ep.drop_log, {{'BAD boundary'}, cell(1, 0)}), 'an epoch across the join is kept');
  % A first raw that spans two parts of a split file: the boundary at the
  % first sample after it (MNE's Raw.append counts its parts and puts it
  % one sample early there).
  dated = qel_read_raw (fullfile (d, 'dated_raw.fif'));
  a = qel_crop (dated, 50, 90);
  x = qel_concatenate ({a, qel_crop(dated, 0, 1)});
  at = x.annotations.onset(strcmp (x.annotations.description, 'BAD boundary'));
  assert (isequal (at, size (a.data, 2) / 250 + x.first_samp / 250), 'the boundary after a split first raw');
  % One struct array too.
  s = [qel_crop(raw, 0, 1), qel_crop(raw, 3, 5)];
  assert (isequaln (qel_concatenate (s), j), 'a struct array');
  other = raw;
  other.info.sfreq = 500;
  bads = raw;
  bads.info.bads = {'MEG 0111'};
  moved = raw;
  moved.info.dev_head_t = [eye(3), [0; 0; 0.01]; 0, 0, 0, 1];
  bad = {{raw, qel_pick(raw, 'eeg')}, {raw, qel_pick(raw, [2, 1, 3:14])}, {raw, other}, {raw, bads}, {raw, moved}, ...
         {raw, 'x'}, {}};
  for k = 1:numel (bad)
    e2e_expect_failure ('qel_core:badArgument', @() qel_concatenate (bad{k}), sprintf ('bad concatenate %d', k));
  end
  e2e_expect_failure ('qel_core:badArgument', @() qel_concatenate (raw, raw), 'two arguments');
  fprintf ('test_memory: %d concatenations agree with MNE\n', numel (C));
end

function check_pick (d, M, fif)
  % .pick of a loaded Raw, of Epochs and of an Evoked (names out of file
  % order, types, indices; a CTF recording's compensation matrices kept
  % or dropped): data, channels, bads, comps, projectors as MNE's.
  raw = qel_read_raw (fif);
  ev = qel_find_events (fif);
  ep = qel_epochs (fif, ev(1:6, :), -0.1, 0.2, 'proj', false);
  evk = qel_read_evoked (fullfile (d, 'mem-ave.fif'), 'proj', false);
  C = M.pick;
  for k = 1:numel (C)
    c = C{k};
    switch c.kind
      case 'raw'
        if isempty (c.file) || c.file(1) ~= '/'
          X = raw;
        else
          X = qel_read_raw (c.file);
        end
      case 'epochs'
        X = ep;
      otherwise
        X = evk;
    end
    p = c.picks;
    if iscell (p)
      p = e2e_cellrow (p);
    end
    what = sprintf ('pick %d (%s)', k, c.kind);
    Y = qel_pick (X, p);
    assert (isequal (size (Y.data), size (c.data)) && isequal (typecast (Y.data(:), 'uint64'), ...
            typecast (c.data(:), 'uint64')), '%s: data', what);
    assert (isequal (Y.info.ch_names, e2e_cellrow (c.ch_names)) && Y.info.nchan == numel (c.ch_names), ...
            '%s: channels', what);
    assert (numel (Y.info.chs) == Y.info.nchan, '%s: chs', what);
    if ~strcmp (c.kind, 'evoked')
      assert (isequal (Y.ch_names, Y.info.ch_names), '%s: ch_names', what);
    end
    assert (isequal (Y.info.bads, e2e_cellrow (c.bads)), '%s: bads', what);
    assert (numel (Y.info.comps) == c.ncomp && isequal ([Y.info.comps.data], [Y.info.comps.data]), '%s: comps', what);
    for j = 1:numel (Y.info.comps)
      assert (Y.info.comps(j).data.nrow == c.comp_rows(j) && size (Y.info.comps(j).data.data, 1) == c.comp_rows(j), ...
              '%s: comp %d rows', what, j);
    end
    assert (isequal (Y.info.custom_ref_applied, c.custom_ref_applied), '%s: custom_ref_applied', what);
    assert (isequal (e2e_cellrow ({Y.info.projs.desc}), e2e_cellrow (c.projs)), '%s: projectors {%s}', what, ...
            strjoin ({Y.info.projs.desc}, ', '));
  end
  % A pick of a struct read with 'picks' chooses among its rows; a picked
  % raw struct is one qel_epochs takes.
  sub = qel_read_raw (fif, 'picks', {'EEG 002', 'MEG 0111', 'EEG 001', 'STI 014'});
  Y = qel_pick (sub, 'eeg');
  assert (isequal (Y.ch_names, {'EEG 002', 'EEG 001'}) && isequal (Y.data, sub.data([1, 3], :)), 'pick of a picked struct');
  a = qel_epochs (Y, ev, -0.1, 0.2);
  b = qel_epochs (fif, ev, -0.1, 0.2, 'picks', {'EEG 002', 'EEG 001'});
  assert (isequal (a.data, b.data), 'epochs of a picked struct');
  bad = {{raw, 'nope'}, {raw, 99}, {raw, 'MEG 0111', 3}, {struct('a', 1), 1}, {raw}};
  for k = 1:numel (bad)
    e2e_expect_failure ('qel_core:badArgument', @() qel_pick (bad{k}{:}), sprintf ('bad pick %d', k));
  end
  fprintf ('test_memory: %d picks agree with MNE\n', numel (C));
end

function check_crop (d, M)
  % Raw.crop of loaded recordings (no date; dated and split; a real one),
  % one crop or several in turn: data, first_samp and annotations bit for
  % bit; the crops MNE refuses, refused.
  C = M.crop;
  n = 0;
  for k = 1:numel (C)
    c = C{k};
    f = c.file;
    if f(1) ~= '/'
      f = fullfile (d, f);
    end
    raw = qel_read_raw (f);
    what = sprintf ('crop of %s by %s', c.file, mat2str (c.crops));
    if ~isempty (c.err)
      e2e_expect_failure ('qel_core:badArgument', @() crop_all (raw, c.crops), what);
      continue;
    end
    r = crop_all (raw, c.crops);
    assert (isequal (size (r.data), size (c.data)) && isequal (typecast (r.data(:), 'uint64'), ...
            typecast (c.data(:), 'uint64')), '%s: data', what);
    assert (r.first_samp == c.first_samp && r.info.first_samp == c.first_samp && ...
            r.info.last_samp == c.first_samp + size (c.data, 2) - 1, '%s: first_samp %d, MNE %d', ...
            what, r.first_samp, c.first_samp);
    assert (isequal (r.times, (0:size (c.data, 2) - 1) / raw.info.sfreq), '%s: times', what);
    A = r.annotations;
    assert (isequal (A.onset, e2e_emptyrow (c.annot_onset)) || (isempty (A.onset) && isempty (c.annot_onset)), ...
            '%s: onsets %s, MNE %s', what, mat2str (A.onset, 17), mat2str (c.annot_onset, 17));
    assert (isequal (A.duration, e2e_emptyrow (c.annot_duration)) || (isempty (A.duration) && isempty (c.annot_duration)), ...
            '%s: durations %s, MNE %s', what, mat2str (A.duration, 17), mat2str (c.annot_duration, 17));
    assert (isequal (A.description, e2e_cellrow (c.annot_description)), '%s: descriptions', what);
    assert (isequal (size (A.onset, 1), 1) && numel (A.ch_names) == numel (A.onset), '%s: annotation rows', what);
    % What qel_crop gives is a raw struct qel_crop takes again (onsets move
    % by their rounding, as in MNE).
    again = qel_crop (r, 0, []);
    assert (isequal (again.data, r.data) && again.first_samp == r.first_samp, '%s: a crop of all of it', what);
    n = n + 1;
  end
  % Every crop the fixtures made (the real recording's only where it is
  % present), and never fewer than the made-up recordings' own.
  want = sum (cellfun (@(c) isempty (c.err), C));
  assert (n == want && n >= 14, 'only %d of %d crops', n, want);
  raw = qel_read_raw (fullfile (d, 'mem_raw.fif'), 'picks', 'eeg', 'start', 100, 'stop', 600);
  % A struct read from 'start' on: its times count from that sample.
  r = qel_crop (raw, 0.4);
  assert (r.first_samp == raw.first_samp + 200 && isequal (r.data, raw.data(:, 101:end)), 'crop of a struct from start');
  bad = {{raw, 2.1}, {raw, 0, 2.0}, {raw, -0.004}, {raw, 0.5, 0.2}, {raw, NaN}, {raw, 0, 'x'}, {'mem_raw.fif', 0}, {raw}, {raw, 0, 1, 2}};
  for k = 1:numel (bad)
    e2e_expect_failure ('qel_core:badArgument', @() qel_crop (bad{k}{:}), sprintf ('bad crop %d', k));
  end
  fprintf ('test_memory: %d crops agree with MNE\n', n);
end

function r = crop_all (r, crops)
  for j = 1:size (crops, 1)
    b = crops(j, 2);
    if isnan (b)
      b = [];
    end
    r = qel_crop (r, crops(j, 1), b);
  end
end

function check_file_cases ()
  % Every epochs case of the epochs fixtures (skips, splits, annotations,
  % one channel, floats) and the events fixtures: file and struct agree.
  d = e2e_epochs_fixture_dir ();
  cases = e2e_manifest (d);
  n = 0;
  for c = 1:numel (cases)
    k = cases{c};
    if ~strcmp (k{2}, 'epochs')
      continue;
    end
    fif = e2e_epochs_path (d, k{3});
    if ~exist (fif, 'file')
      e2e_skip ('test_memory', sprintf ('%s (%s is absent)', k{1}, fif));
      continue;
    end
    E = load (fullfile (d, [k{1}, '.mat']));
    bl = e2e_baseline_arg (E.baseline_arg);
    args = [{'event_id', [reshape(E.id_names, [], 1), num2cell(reshape (E.id_codes, [], 1))], ...
             'reject_by_annotation', logical(E.rba), 'baseline', bl}, e2e_reject_args(E)];
    if isfield (E, 'picks')
      args(end + 1:end + 2) = {'picks', E.picks};
    end
    raw = qel_read_raw (fif);
    for proj = {false, true}
      a = qel_epochs (fif, E.ev, E.tmin_arg, E.tmax_arg, args{:}, 'proj', proj{1});
      b = qel_epochs (raw, E.ev, E.tmin_arg, E.tmax_arg, args{:}, 'proj', proj{1});
      assert (isequaln (a, b), '%s (proj %d): file and raw struct differ', k{1}, proj{1});
    end
    n = n + 1;
  end
  assert (n > 10, 'only %d epochs cases', n);
  % find_events, every option the events fixtures try that succeeds.
  d = e2e_events_fixture_dir ();
  C = jsondecode (fileread (fullfile (d, 'cases.json')));
  m = 0;
  for k = 1:numel (C.find)
    c = C.find(k);
    if iscell (C.find)
      c = C.find{k};
    end
    if ~isempty (c.error) || (isfield (c, 'cut') && ~isempty (c.cut))
      continue;
    end
    f = c.file;
    if f(1) ~= '/'
      f = fullfile (d, f);
    end
    if ~exist (f, 'file')
      continue;
    end
    args = c.args;
    if isstruct (args) || isempty (args)
      args = {};
    elseif ~iscell (args)
      args = num2cell (args);
    end
    [a, wa] = quiet_call (@() qel_find_events (f, args{:}));
    [b, wb] = quiet_call (@() qel_find_events (qel_read_raw (f), args{:}));
    assert (isequaln (a, b) && strcmp (wa, wb), 'find_events of %s: file and raw struct differ', c.file);
    m = m + 1;
  end
  assert (m > 5, 'only %d find_events cases', m);
  fprintf ('test_memory: %d epochs and %d find_events cases: file and raw struct agree\n', n, m);
end

function check_edited (fif, M)
  raw = qel_read_raw (fif);
  raw.data(strcmp (raw.ch_names, M.zero), :) = 0;
  raw.data(M.scale_rows, :) = raw.data(M.scale_rows, :) * M.scale;
  stim = strcmp (raw.ch_names, 'STI 014');
  raw.data(stim, M.stim_off) = 0;
  raw.data(stim, M.stim_on) = M.stim_val;
  raw.annotations.onset = M.annot_onset;
  raw.annotations.duration = M.annot_duration;
  raw.annotations.description = e2e_cellrow (M.annot_description);
  raw.annotations.ch_names = {cell(1, 0)};
  ev = qel_find_events (raw, 'stim_channel', 'STI 014');
  assert (isequal (ev, M.events), 'find_events of the changed struct differs from MNE');
  assert (~isequal (ev, qel_find_events (fif)), 'the stim edits changed nothing');
  names = {'all', 'picks_proj', 'picks_noproj', 'one', 'picked_raw', 'cropped'};
  for j = 1:numel (names)
    W = M.(['ep_', names{j}]);
    r = raw;
    rp = e2e_cellrow (W.raw_picks);
    if ~isempty (rp)
      keep = ismember (raw.ch_names, rp);
      r.data = raw.data(keep, :);
      r.ch_names = raw.ch_names(keep);
    end
    if strcmp (names{j}, 'cropped')
      r = qel_crop (raw, 1.0, 9.0);
    end
    args = {'proj', logical(W.proj)};
    p = e2e_cellrow (W.picks);
    if ~isempty (p)
      args = [args, {'picks', p}];
    end
    ep = qel_epochs (r, ev(W.rows, :), -0.1, 0.3, args{:});
    what = ['edited ', names{j}];
    % savemat drops a trailing dimension of one: one epoch is 2-D there too.
    assert (isequal (size (ep.data), size (W.data)), '%s: data is %s, MNE''s %s', what, ...
            mat2str (size (ep.data)), mat2str (size (W.data)));
    assert (strcmp (class (ep.data), 'double'), '%s: data is %s', what, class (ep.data));
    assert (isequal (typecast (ep.data(:), 'uint64'), typecast (W.data(:), 'uint64')), '%s: data bits differ from MNE', what);
    assert (isequal (ep.selection, W.selection), '%s: selection', what);
    assert (isequal (ep.ch_names, e2e_cellrow (W.ch_names)), '%s: ch_names', what);
    log = cellfun (@(x) strjoin (x, '/'), ep.drop_log, 'UniformOutput', false);
    assert (isequal (log, e2e_cellrow (W.drop_log)), '%s: drop_log', what);
  end
  fprintf ('test_memory: epochs and events of a struct changed in memory agree with MNE\n');
end

function check_picked (fif)
  % A struct read with 'picks': rows by raw.ch_names, info the whole
  % recording's; the same epochs as the file with those picks.
  ev = qel_find_events (fif);
  sub = {'EEG 002', 'MEG 0111', 'MEG 0131', 'EEG 001', 'MEG 0112', 'STI 014'};
  raw = qel_read_raw (fif, 'picks', sub);
  for p = {{'MEG 0131', 'EEG 001', 'MEG 0111', 'MEG 0112', 'EEG 002'}, 'eeg', []}
    for proj = {true, false}
      a = qel_epochs (fif, ev, -0.1, 0.2, 'picks', expand (p{1}, sub), 'proj', proj{1});
      b = qel_epochs (raw, ev, -0.1, 0.2, 'picks', p{1}, 'proj', proj{1});
      assert (isequal (a.data, b.data) && isequal (a.ch_names, b.ch_names) && ...
              isequal (a.drop_log, b.drop_log), 'picked struct: picks %s differ from the file''s', ...
              strjoin (cellstr (p{1}), ','));
    end
  end
  % One channel, one epoch; the data's first sample from raw.times(1)
  % (a struct read from 'start' on) as a cropped Raw's.
  one = qel_read_raw (fif, 'picks', {'EOG 061'}, 'start', 50, 'stop', 180);
  a = qel_epochs (fif, ev(1, :), -0.05, 0.1, 'picks', {'EOG 061'});
  b = qel_epochs (one, ev(1, :), -0.05, 0.1);
  assert (isequal (size (b.data), size (a.data)) && size (b.data, 1) == 1 && isequal (a.data, b.data), ...
          'one channel, one epoch');
  e = qel_epochs (one, ev(1:2, :), -0.05, 0.1);
  assert (isequal (e.drop_log, {cell(1, 0), {'TOO_SHORT'}}), 'an epoch past the struct''s last sample is kept');
  % One after the last sample: TOO_SHORT, as of a loaded Raw (the
  % 'cropped' case above has MNE's word for it), not the file's error.
  e = qel_epochs (one, ev(1:3, :), -0.05, 0.1);
  assert (isequal (e.drop_log, {cell(1, 0), {'TOO_SHORT'}, {'TOO_SHORT'}}), 'an epoch after the struct''s last sample');
  stim = qel_read_raw (fif, 'picks', 'STI 014', 'start', 150);
  got = qel_find_events (stim);
  all_ev = qel_find_events (fif);
  assert (isequal (got, all_ev(all_ev(:, 1) >= stim.first_samp + 150, :)), 'find_events of a struct from start 150');
end

function p = expand (p, sub)
  % The picks of the file that match those of the struct.
  if isempty (p)
    p = sub;
  elseif ischar (p)
    p = sub(strncmp (sub, 'EEG', 3));
  end
end

function check_bad (fif)
  raw = qel_read_raw (fif, 'picks', {'MEG 0111', 'EEG 001'});
  ev = qel_find_events (fif);
  e2e_expect_failure ('qel_core:badArgument', @() qel_epochs (raw, ev, 0, 0.1, 'picks', {'EEG 002'}), ...
                      'picks a channel the struct lacks', {'EEG 002'});
  e2e_expect_failure ('qel_core:badArgument', @() qel_find_events (raw, 'stim_channel', 'STI 014'), ...
                      'a stim channel the struct lacks', {'STI 014'});
  cases = {@(r) rmfield(r, 'data'), 'data'; ...
           @(r) setfield(r, 'data', r.data(1, :)), 'ch_names'; ...
           @(r) setfield(r, 'times', r.times(1:end - 1)), 'times'; ...
           @(r) setfield(r, 'data', int16(r.data)), 'data'; ...
           @(r) setfield(r, 'ch_names', {'MEG 0111', 'nope'}), 'nope'; ...
           @(r) setfield(r, 'annotations', 3), 'annotations'; ...
           @(r) [r, r], 'struct'};
  for k = 1:size (cases, 1)
    bad = cases{k, 1} (raw);
    e2e_expect_failure ('qel_core:badArgument', @() qel_epochs (bad, ev, 0, 0.1), ...
                        sprintf ('bad struct %d', k), cases(k, 2));
    e2e_expect_failure ('qel_core:badArgument', @() qel_find_events (bad), sprintf ('bad struct %d (events)', k));
  end
end

function [v, said] = quiet_call (fn)
  lastwarn ('');
  s = warning ('off', 'all');
  try
    v = fn ();
  catch err
    warning (s);
    rethrow (err);
  end
  warning (s);
  [~, said] = lastwarn ();
end
