function test_epochs ()
%TEST_EPOCHS  qel_epochs and qel_read_epochs against MNE-Python on the files
%  of tests/mne/make_epochs_fixtures.py and the real recordings of
%  ../shared/fiff-samples (skipped when absent).
%
%  qel_epochs: epochs off either end (NO_DATA, TOO_SHORT), over bad
%  annotations and data skips (rejected or not), ignored codes, overlapping
%  epochs, picks by name, index and type, split sets with epochs across
%  the seam, one channel, one epoch, one sample per epoch, float buffers,
%  one sample per buffer.  qel_read_epochs: float, double, complex float
%  and complex double files, a split set, one channel and one epoch.  Every
%  field by class, shape and value (data bit for bit), by name and from
%  the bytes in memory; then errors and cut files.
  d = e2e_epochs_fixture_dir ();
  cases = e2e_manifest (d);
  nreal = 0;
  for c = 1:numel (cases)
    k = cases{c};
    if ~any (strcmp (k{2}, {'epochs', 'epo'}))
      continue;
    end
    fif = e2e_epochs_path (d, k{3});
    if ~exist (fif, 'file')
      e2e_skip ('test_epochs', sprintf ('%s (%s is absent)', k{1}, fif));
      continue;
    end
    nreal = nreal + strncmp (k{1}, 'real_', 5);
    M = load (fullfile (d, [k{1}, '.mat']));
    t0 = tic;
    if strcmp (k{2}, 'epochs')
      args = epochs_args (M);
      ep = qel_epochs (fif, M.ev, M.tmin_arg, M.tmax_arg, args{:});
    else
      lastwarn ('');
      ep = qel_read_epochs (fif, 'proj', false);
      [~, said] = lastwarn ();
      % Negative event samples are renumbered, with MNE-Python's warning.
      assert (strcmp (k{1}, 'epo_neg') == strcmp (said, 'qel_core:negativeEventSamples'), ...
              '%s: warning ''%s''', k{1}, said);
    end
    t = toc (t0);
    check (k{1}, ep, M);
    check_average (k{1}, ep, M);
    % Bytes name no other part: split sets and .gz files are read by name only.
    parted = exist (regexprep (fif, '\.fif$', '-1.fif'), 'file');
    if isempty (strfind (k{1}, 'split')) && ~parted && isempty (strfind (fif, '.gz'))
      B = e2e_read_bytes (fif);
      if strcmp (k{2}, 'epochs')
        again = qel_epochs (B, M.ev, M.tmin_arg, M.tmax_arg, args{:});
      else
        again = qel_read_epochs (B, 'proj', false);
      end
      assert (isequaln (again, ep), '%s: bytes and file roads differ', k{1});
    end
    fprintf ('test_epochs: %-40s agrees with MNE (%d epochs of %d x %d, %.2f s)\n', k{1}, ...
             size (ep.data, 3), size (ep.data, 1), size (ep.data, 2), t);
  end
  if nreal == 0
    e2e_skip ('test_epochs', 'the real recordings (../shared/fiff-samples is absent)');
  end
  check_options (d);
  check_errors (d);
  check_cuts (d);
  check_damage (d);
end

function args = epochs_args (M)
  % The baseline MNE-Python was given: NaN for its None, empty for none.
  bl = e2e_baseline_arg (M.baseline_arg);
  args = {'event_id', [reshape(M.id_names, [], 1), num2cell(reshape (M.id_codes, [], 1))], ...
          'reject_by_annotation', logical(M.rba), 'baseline', bl, 'proj', false};
  % Thresholds as structs in MNE's order, and the window.
  args = [args, e2e_reject_args(M)];
  if isfield (M, 'picks')
    args(end + 1:end + 2) = {'picks', M.picks};
  end
end

function check (name, ep, M)
  want = {'data', 'times', 'tmin', 'tmax', 'events', 'event_id', 'selection', 'drop_log', ...
          'baseline', 'reject', 'flat', 'reject_tmin', 'reject_tmax', 'raw_sfreq', 'annotations', ...
          'ch_names', 'info'};
  assert (isequal (fieldnames (ep)', want), '%s: fields', name);
  % data: class, complexity, shape, values and bits
  assert (strcmp (class (ep.data), 'double'), '%s: data is %s', name, class (ep.data));
  assert (isreal (ep.data) == ~M.is_complex, '%s: data complexity', name);
  assert (isequal (size (ep.data), size (M.data)), '%s: data is %s, MNE''s %s', name, ...
          mat2str (size (ep.data)), mat2str (size (M.data)));
  assert (isequal (ep.data, M.data), '%s: data differ from MNE', name);
  assert (isequal (typecast (real (ep.data(:)), 'uint64'), typecast (real (M.data(:)), 'uint64')), ...
          '%s: data bits differ from MNE', name);
  if M.is_complex
    assert (isequal (typecast (imag (ep.data(:)), 'uint64'), typecast (imag (M.data(:)), 'uint64')), ...
            '%s: imaginary bits differ from MNE', name);
  end
  assert (isequal (ep.times, M.times), '%s: times', name);
  assert (isequal (ep.tmin, M.tmin) && isequal (ep.tmax, M.tmax), '%s: tmin/tmax', name);
  assert (isequal (ep.events, reshape (M.events, [], 3)), '%s: events', name);
  ids = [reshape(e2e_cellrow (M.ev_names), [], 1), num2cell(reshape (M.ev_codes, [], 1))];
  assert (isequal (ep.event_id, ids), '%s: event_id', name);
  assert (isequal (ep.selection, reshape (M.selection, 1, [])), '%s: selection %s, MNE %s', name, ...
          mat2str (ep.selection), mat2str (M.selection));
  assert (iscell (ep.drop_log) && isequal (size (ep.drop_log), [1, numel(M.drop_log)]), '%s: drop_log shape', name);
  for j = 1:numel (M.drop_log)
    assert (isequal (ep.drop_log{j}, e2e_cellrow (M.drop_log{j})), '%s: drop_log{%d} is {%s}, MNE {%s}', name, j, ...
            strjoin (ep.drop_log{j}, ','), strjoin (e2e_cellrow (M.drop_log{j}), ','));
  end
  assert (isequal (ep.baseline, e2e_emptyrow (M.baseline)), '%s: baseline', name);
  assert (isequal (ep.ch_names, ep.info.ch_names), '%s: ch_names', name);
  e2e_check_info (name, ep.info, M);
end

function check_average (name, ep, M)
  % qel_average and qel_select of every set of epochs, against
  % Epochs.average () (mean, median, every channel, by event type) and
  % epochs[key].
  if isfield (M, 'avg_none')
    e2e_expect_failure ('qel_core:badArgument', @() qel_average (ep), [name, ': average of no epoch']);
    return;
  end
  runs = {'avg_', {}; 'med_', {'method', 'median'}; 'all_', {'picks', 'all'}};
  for r = 1:size (runs, 1)
    p = runs{r, 1};
    e = qel_average (ep, runs{r, 2}{:});
    what = sprintf ('%s: average %s', name, p);
    assert (isequal (fieldnames (e)', {'comment', 'nave', 'kind', 'first', 'last', 'times', 'data', 'baseline', 'info'}), ...
            '%s: fields', what);
    % Epochs.average () gives the evoked the epochs' baseline.
    assert (isequal (e.baseline, e2e_emptyrow (M.baseline)), '%s: baseline %s', what, mat2str (e.baseline));
    assert (strcmp (class (e.data), 'double') && isreal (e.data) == isreal (M.([p, 'data'])) ...
            && isequal (size (e.data), size (M.([p, 'data']))), '%s: data is %s %s, MNE''s %s', what, ...
            class (e.data), mat2str (size (e.data)), mat2str (size (M.([p, 'data']))));
    same_bits (e.data, M.([p, 'data']), what);
    assert (isequal (double (e.comment), M.([p, 'comment'])), '%s: comment ''%s''', what, e.comment);
    assert (isequal ([e.nave, e.first, e.last], [M.([p, 'nave']), M.([p, 'first']), M.([p, 'last'])]), ...
            '%s: nave, first, last %s', what, mat2str ([e.nave, e.first, e.last]));
    assert (strcmp (e.kind, M.([p, 'kind'])) && isequal (e.times, M.([p, 'times'])), '%s: kind, times', what);
    assert (isequal (e.info.ch_names, e2e_cellrow (M.([p, 'ch_names']))) && e.info.nchan == numel (e.info.chs), ...
            '%s: channels', what);
  end
  bt = qel_average (ep, 'by_event_type', true);
  assert (isequal (size (bt), [1, numel(M.bt_data)]), '%s: %d evoked by event type, MNE %d', name, ...
          numel (bt), numel (M.bt_data));
  for k = 1:numel (bt)
    same_bits (bt(k).data, M.bt_data{k}, sprintf ('%s: by event type %d', name, k));
    assert (isequal (double (bt(k).comment), M.bt_comment{k}) && bt(k).nave == M.bt_nave(k), ...
            '%s: by event type %d: comment or nave', name, k);
  end
  s = qel_select (ep, M.sel_key);
  what = sprintf ('%s: select ''%s''', name, M.sel_key);
  assert (isequal (s.events, reshape (M.sel_events, [], 3)) && isequal (s.selection, reshape (M.sel_selection, 1, [])), ...
          '%s: events or selection', what);
  assert (isequal (s.event_id, [reshape(e2e_cellrow (M.sel_ev_names), [], 1), num2cell(reshape (M.sel_ev_codes, [], 1))]), ...
          '%s: event_id', what);
  for j = 1:numel (M.sel_drop_log)
    assert (isequal (s.drop_log{j}, e2e_cellrow (M.sel_drop_log{j})), '%s: drop_log{%d}', what, j);
  end
  assert (isequal (s.data, ep.data(:, :, ismember (ep.events(:, 3), [s.event_id{:, 2}]))), '%s: data', what);
end

function same_bits (a, b, what)
  assert (isequal (typecast (real (a(:)), 'uint64'), typecast (real (b(:)), 'uint64')) ...
          && isequal (typecast (imag (a(:)), 'uint64'), typecast (imag (b(:)), 'uint64')), ...
          '%s: values differ from MNE (largest difference %g)', what, max (abs (a(:) - b(:))));
end

function check_options (d)
  % The forms of event_id and picks give the same epochs.
  f = fullfile (d, 'an_raw.fif');
  M = load (fullfile (d, 'ep_annot_norej.mat'));
  base = qel_epochs (f, M.ev, -0.2, 0.5, 'reject_by_annotation', false, 'picks', M.picks, 'baseline', []);
  assert (isequal (base.data, M.data), 'options: the default event_id differs from MNE''s {1, 2, 3}');
  info = qel_read_info (f);
  idx = cellfun (@(n) find (strcmp (info.ch_names, n)), M.picks);
  byidx = qel_epochs (f, M.ev, -0.2, 0.5, 'reject_by_annotation', 0, 'picks', idx, 'event_id', [1, 2, 3], ...
                      'baseline', []);
  assert (isequal (byidx, base), 'options: picks by index or event_id by codes differ');
  s = struct ('one', 1, 'three', 3);
  bystruct = qel_epochs (f, M.ev, -0.2, 0.5, 'reject_by_annotation', false, 'picks', idx, 'event_id', s, ...
                         'baseline', []);
  assert (isequal (bystruct.event_id, {'one', 1; 'three', 3}), 'options: event_id from a struct');
  keep = ismember (M.ev(:, 3), [1, 3]);
  assert (isequal (bystruct.events, M.ev(bystruct.selection, :)) && all (keep(bystruct.selection)), ...
          'options: events of a struct event_id');
  assert (all (cellfun (@(c) isequal (c, {'IGNORED'}), bystruct.drop_log(~keep))), 'options: IGNORED');
  % A code given twice in a vector is one name, where it first stands.
  twice = qel_epochs (f, M.ev, -0.2, 0.5, 'reject_by_annotation', false, 'picks', idx, 'event_id', [3, 1, 3], ...
                      'baseline', []);
  assert (isequal (twice.event_id, {'3', 3; '1', 1}) && isequal (twice.selection, bystruct.selection), ...
          'options: a code given twice');
end

function check_errors (d)
  f = fullfile (d, 'an_raw.fif');
  M = load (fullfile (d, 'ep_annot.mat'));
  ev = M.ev;
  info = qel_read_info (f);
  x = @(id, fn) e2e_expect_failure (id, fn);
  x ('qel_core:badArgument', @() qel_epochs (f, ev, -0.2));
  x ('qel_core:badArgument', @() qel_epochs (f, ev(:, 1:2), -0.2, 0.5));
  x ('qel_core:badArgument', @() qel_epochs (f, zeros (0, 3), -0.2, 0.5));
  x ('qel_core:badArgument', @() qel_epochs (f, ev + 0.5, -0.2, 0.5));
  x ('qel_core:badArgument', @() qel_epochs (f, ev, 0.5, -0.2));
  x ('qel_core:badArgument', @() qel_epochs (f, ev, NaN, 0.5));
  x ('qel_core:badArgument', @() qel_epochs (f, ev, -0.2, 0.5, 'bogus', 1));
  x ('qel_core:badArgument', @() qel_epochs (f, ev, -0.2, 0.5, 'event_id', 'one'));
  x ('qel_core:badArgument', @() qel_epochs (f, ev, -0.2, 0.5, 'event_id', {'a', 1.5}));
  x ('qel_core:badArgument', @() qel_epochs (f, ev, -0.2, 0.5, 'picks', 99));
  x ('qel_core:badArgument', @() qel_epochs (f, [ev; ev(3, :)], -0.2, 0.5));
  x ('qel_core:noMatchingEvents', @() qel_epochs (f, ev, -0.2, 0.5, 'event_id', [1, 77]));
  late = [info.first_samp + 5000, 0, 1];
  x ('qel_core:noDataInRange', @() qel_epochs (f, late, -0.2, 0.5));
  x ('qel_core:noRawData', @() qel_epochs (fullfile (d, 'epo_one-epo.fif'), ev, -0.2, 0.5));
  x ('qel_core:noEpochs', @() qel_read_epochs (f));
  x ('qel_core:notFiff', @() qel_read_epochs (uint8 (zeros (1, 64))));
  x ('qel_core:badArgument', @() qel_read_epochs ());
  x ('qel_core:fileOpen', @() qel_read_epochs (fullfile (d, 'absent-epo.fif')));

  % Errors that name the value at fault and what the file has instead;
  % averages and selections of what is not epochs, or with options they
  % do not take.
  ep = qel_read_epochs (fullfile (d, 'epo_float-epo.fif'));
  broken = rmfield (ep, 'events');
  told = {
    'qel_core:badArgument', @() qel_epochs (f, ev, -0.2, 0.5, 'picks', 'eeg'), {'type ''eeg''', '''mag''', '''stim'''}
    'qel_core:badArgument', @() qel_epochs (f, ev, -0.2, 0.5, 'event_id', {'a', 1; 'b', 3; 'a', 2}), {'''a''', 'twice'}
    'qel_core:noEpochs', @() qel_read_epochs (f), {'raw recording', 'qel_read_raw'}
    'qel_core:badArgument', @() qel_epochs (f, ev, 0, 0.5), {'only one sample'}
    'qel_core:badArgument', @() qel_epochs (f, ev, -0.2, 0.5, 'baseline', [-0.5, 0]), {'outside the times'}
    'qel_core:badArgument', @() qel_epochs (f, ev, -0.2, 0.5, 'baseline', [0.1, 0]), {'after its end'}
    'qel_core:badArgument', @() qel_epochs (f, ev, -0.2, 0.5, 'baseline', 'none'), {'[bmin, bmax]'}
    'qel_core:noMeasurement', @() qel_read_epochs (fullfile (d, 'an_file-annot.fif')), {'annotations file', 'qel_read_annotations'}
    'qel_core:badArgument', @() qel_average (ep, 'method', 'trim'), {'''mean''', '''median''', '''trim'''}
    'qel_core:badArgument', @() qel_average (ep, 'by_event_type', 'yes'), {'by_event_type'}
    'qel_core:badArgument', @() qel_average (broken), {'ep must be epochs'}
    'qel_core:badArgument', @() qel_average (ep, 'picks', 'seeg'), {'seeg'}
    'qel_core:badArgument', @() qel_average (), {'usage'}
    'qel_core:badArgument', @() qel_select (ep, 'audi'), {'''audi''', '''aud/left'''}
    'qel_core:badArgument', @() qel_select (ep, 3), {'keys'}
    'qel_core:badArgument', @() qel_select (ep), {'usage'}
    'qel_core:badArgument', @() qel_average (qel_select (ep, 'two'), 'picks', 'eeg', 'bogus', 1), {'bogus'}
  };
  for j = 1:size (told, 1)
    e2e_expect_failure (told{j, 1}, told{j, 2}, [], told{j, 3});
  end

  % One part of a split set missing.
  tmp = tempname ();
  mkdir (tmp);
  cleanup = onCleanup (@() rmdir_all (tmp));
  copyfile (fullfile (d, 'epo_split-epo.fif'), tmp);
  x ('qel_core:missingSplit', @() qel_read_epochs (fullfile (tmp, 'epo_split-epo.fif')));

  % A damaged shape in the data tag, an unknown element type.
  B = e2e_read_bytes (fullfile (d, 'epo_one-epo.fif'));
  T = qel_tags (B);
  p = T.pos(T.kind == 302);
  s = T.size(T.kind == 302);
  bad = B;
  bad(p + 16 + s - 8) = bad(p + 16 + s - 8) + 1;       % the channel count
  x ('qel_core:badFile', @() qel_read_epochs (bad));
  bad = B;
  bad(p + 8) = 9;                                      % element type 9
  x ('qel_core:unsupported', @() qel_read_epochs (bad));
end

function check_cuts (d)
  % Files cut short: an epochs file cut at every tag and inside its data
  % gives the epochs wholly present (MNE's values) with a truncated
  % warning, or a qel_core error; never an Octave error.
  f = fullfile (d, 'epo_float-epo.fif');
  M = load (fullfile (d, 'epo_float.mat'));
  B = e2e_read_bytes (f);
  T = qel_tags (B);
  p = T.pos(T.kind == 302);
  per = size (M.data, 1) * size (M.data, 2) * 4;
  state = warning ('off', 'qel_core:truncated');
  restore = onCleanup (@() warning (state));
  cuts = unique ([T.pos(T.pos > 0), p + 16 + per * [0, 1, 2, 5] + [0, 0, 3, 1]]);
  for cut = cuts(cuts < numel (B))
    try
      ep = qel_read_epochs (B(1:cut));
      n = size (ep.data, 3);
      assert (isequal (ep.data, M.data(:, :, 1:n)), 'cut at %d: the epochs present differ', cut);
      assert (isequal (ep.events, M.events(1:n, :)), 'cut at %d: events', cut);
    catch err
      assert (strncmp (err.identifier, 'qel_core:', 9), 'cut at %d: %s (%s)', cut, err.identifier, err.message);
    end
  end
  ep = qel_read_epochs (B(1:p + 16 + 2 * per + 3));
  assert (size (ep.data, 3) == 2, 'a cut after two epochs gives %d', size (ep.data, 3));

  % A raw file cut short: the epochs of its complete buffers.
  R = e2e_read_bytes (fullfile (d, 'float_raw.fif'));
  M = load (fullfile (d, 'ep_float.mat'));
  args = epochs_args (M);
  C = R(1:round (numel (R) * 0.6));
  info = qel_read_info (C);
  ev = M.ev(M.ev(:, 1) + round (M.tmin_arg * info.sfreq) <= info.last_samp, :);
  ep = qel_epochs (C, ev, M.tmin_arg, M.tmax_arg, args{:});
  n = size (ep.data, 3);
  assert (n >= 1 && n < size (M.data, 3) && isequal (ep.data, M.data(:, :, 1:n)), ...
          'a raw file cut short: %d epochs, not the first of MNE''s', n);
end

function check_damage (d)
  % Damaged bytes in the tags the epochs and annotation readers decode
  % (headers and payloads of the event, epochs, annotation and raw
  % blocks; up to 24 tags of a file): a result or a qel_core error,
  % never an Octave error.
  M = load (fullfile (d, 'ep_annot.mat'));
  cut = @(B) qel_epochs (B, M.ev, M.tmin_arg, M.tmax_arg, 'event_id', {'aud/left', 1; 'vis', 3}, 'baseline', []);
  files = {'epo_float-epo.fif', @qel_read_epochs, [361, 373, 3810], 24; ...
           'an_file-annot.fif', @qel_read_annotations, 3810, 24; ...
           'an_raw.fif', cut, [102, 3810], 8};
  rand ('seed', 7);
  n = 0;
  state = warning ('off', 'all');
  restore = onCleanup (@() warning (state));
  for f = 1:size (files, 1)
    B = e2e_read_bytes (fullfile (d, files{f, 1}));
    T = qel_tags (B);
    mine = find (ismember (T.block_kind, files{f, 3}) & T.kind ~= 104 & T.kind ~= 105);
    mine = mine(unique (round (linspace (1, numel (mine), min (numel (mine), files{f, 4})))));
    at = [];
    for i = mine
      at = [at, T.pos(i) + [1, 4, 5, 8, 9, 12, 13, 16]];          % header fields, high and low bytes
      m = min (T.size(i), 2048);
      at = [at, T.pos(i) + 16 + unique(ceil (rand (1, min (m, 12)) * m))];
    end
    for p = at
      for v = [0, 255, 58, 93]                                     % 58 ':', 93 ']'
        bad = B;
        bad(p) = v;
        n = n + 1;
        try
          files{f, 2} (bad);
        catch err
          assert (strncmp (err.identifier, 'qel_core:', 9), '%s, byte %d set to %d: %s (%s)', ...
                  files{f, 1}, p - 1, v, err.identifier, err.message);
        end
      end
    end
  end
  fprintf ('test_epochs: %d damaged files gave results or qel_core errors\n', n);
end

function rmdir_all (p)
  confirm_recursive_rmdir (false, 'local');
  rmdir (p, 's');
end
