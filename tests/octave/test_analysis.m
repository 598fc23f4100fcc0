function test_analysis ()
%TEST_ANALYSIS  Analysis steps on data in memory against MNE-Python
%  (tests/mne/make_analysis_fixtures.py): qel_set_eeg_reference of raw
%  structs (read with 'picks' too), epochs and evoked sets;
%  qel_make_fixed_length_events; qel_equalize_event_counts;
%  qel_combine_evoked; qel_standard_error; qel_epochs' 'compensation'.
  d = e2e_generated_dir ('make_analysis_fixtures.py', 'analysis_fixtures', 'manifest.txt', ...
                         'make_proj_fixtures.py', 'make_reader_fixtures.py', 'make_comp_fixtures.py');
  fif = fullfile (d, 'ana_raw.fif');
  M = load (fullfile (d, 'cases.mat'));
  check_reference (fif, M.ref);
  check_reference_types (d, M.types);
  check_fixed (fif, M.fixed);
  check_equalize (fif, M.equal, M.mintime);
  check_combine (d, M.combine);
  check_stderr (d, fif, M.stderr);
  check_comp (fif, M.comp);
end

function check_comp (fif, C)
  % Epochs of CTF recordings brought to each grade first (from grade 3
  % and from 0; a split one, epochs across its parts), of the file and of
  % qel_read_raw's struct: within 1e-10 of the largest value of each
  % channel kind (a matrix product), the coil types at the grade, the
  % same epochs kept.
  if ~any (cellfun (@(c) ~isempty (strfind (c.file, 'ctf')), C))
    e2e_skip ('test_analysis', ['compensation of real CTF recordings in qel_epochs (those of ', ...
              '../shared/fiff-samples or QEL_SAMPLES_DIR were absent when the fixtures were made)']);
  end
  worst = 0;
  for k = 1:numel (C)
    c = C{k};
    args = {'compensation', c.grade};
    if ~isempty (c.picks)
      args = [args, {'picks', c.picks}]; %#ok<AGROW>
    end
    what = sprintf ('compensation %d (grade %d)', k, c.grade);
    raw = qel_read_raw (c.file);
    for X = {c.file, raw}
      ep = qel_epochs (X{1}, c.events, c.tmin, c.tmax, args{:});
      assert (isequal (size (ep.data), size (c.data)), '%s: size %s, MNE %s', what, mat2str (size (ep.data)), ...
              mat2str (size (c.data)));
      assert (isequal (ep.ch_names, e2e_cellrow (c.ch_names)) && isequal ([ep.info.chs.coil_type], ...
              e2e_cellrow (c.coil_type)) && isequal (ep.selection, e2e_cellrow (c.selection)), ...
              '%s: channels, coil types, selection', what);
      kinds = [ep.info.chs.kind];
      for q = unique (kinds)
        a = ep.data(kinds == q, :, :);
        b = c.data(kinds == q, :, :);
        scale = max (abs (b(:)));
        err = max (abs (a(:) - b(:))) / max (scale, realmin);
        worst = max (worst, err * (scale > 0));
        assert (err <= 1e-10 || scale == 0, '%s: kind %d differs by %g of its largest value', what, q, err);
      end
    end
  end
  if ~isempty (C)
    % A grade the file cannot reach; the option [] is the data as stored.
    e2e_expect_failure ('qel_core:noCompensation', @() qel_epochs (C{1}.file, C{1}.events, -0.01, 0.01, ...
                        'compensation', 7), 'grade 7');
    a = qel_epochs (C{1}.file, C{1}.events, -0.01, 0.01, 'compensation', []);
    b = qel_epochs (C{1}.file, C{1}.events, -0.01, 0.01);
    assert (isequaln (a, b), 'compensation []');
  end
  e2e_expect_failure ('qel_core:noCompensation', @() qel_epochs (fif, [1334, 0, 1], -0.01, 0.01, ...
                      'compensation', 1), 'a recording without matrices');
  e2e_expect_failure ('qel_core:badArgument', @() qel_epochs (fif, [1334, 0, 1], -0.01, 0.01, ...
                      'compensation', -1), 'grade -1');
  fprintf ('test_analysis: %d compensated epochs agree with MNE (largest difference %.3g of the largest value)\n', ...
           2 * numel (C), worst);
end

function check_stderr (d, fif, C)
  % Epochs.standard_error: all epochs, picks, by event type (a name of
  % none too), one epoch: data bit for bit, nave, comment, kind; written
  % with the average, read by MNE as its own file of the same sets.
  ev = qel_find_events (fif);
  eid = {'a', 1; 'b', 2; 'c', 3};
  written = [];
  for k = 1:numel (C)
    c = C{k};
    rows = 1:size (ev, 1);
    if ~isempty (c.rows)
      rows = c.rows;
    end
    ep = qel_epochs (fif, ev(rows, :), -0.1, 0.2, 'event_id', eid, 'proj', false, 'on_missing', 'ignore');
    picks = c.picks;
    if isempty (picks)
      picks = [];
    elseif iscell (picks)
      picks = e2e_cellrow (picks);
    end
    lastwarn ('');
    se = qel_standard_error (ep, 'picks', picks, 'by_event_type', logical(c.by_event_type));
    [~, said] = lastwarn ();
    sets = e2e_cellrow (c.sets);
    what = sprintf ('standard error %d', k);
    assert (numel (se) == numel (sets), '%s: %d sets, MNE %d', what, numel (se), numel (sets));
    assert (strcmp (said, 'qel_core:emptyEvoked') == any (cellfun (@(x) x.nave == 0, sets)), '%s: warning', what);
    for j = 1:numel (sets)
      S = sets{j};
      e = se(j);
      assert (isequal (size (e.data), size (S.data)) && isequal (typecast (e.data(:), 'uint64'), ...
              typecast (S.data(:), 'uint64')), '%s set %d: data (largest difference %g)', what, j, ...
              max (abs (e.data(:) - S.data(:))));
      assert (e.nave == S.nave && strcmp (e.kind, S.kind) && isequal (double (e.comment), e2e_cellrow (S.comment)) ...
              && isequal (e.info.ch_names, e2e_cellrow (S.ch_names)), '%s set %d: nave, kind, comment, channels', ...
              what, j);
    end
    if isempty (c.rows) && isempty (picks)
      if isempty (written)
        written = qel_average (ep);
      end
      written = [written, se([se.nave] > 0)]; %#ok<AGROW>
    end
  end
  out = tempname ();
  mkdir (out);
  cleaner = onCleanup (@() rmdir (out, 's'));
  qel_write_evoked (fullfile (out, 'se-ave.fif'), written);
  fid = fopen (fullfile (out, 'written.json'), 'w');
  fwrite (fid, jsonencode (struct ('name', 'standard error', 'ours', fullfile (out, 'se-ave.fif'), ...
                                   'theirs', fullfile (d, 'se-ave.fif'))), 'char');
  fclose (fid);
  script = fullfile (e2e_dirs (), 'tests', 'mne', 'check_written_evoked.py');
  [status, text] = system (sprintf ('/usr/bin/python3 "%s" "%s" 2>&1', script, out));
  assert (status == 0, 'MNE-Python disagrees:\n%s', text);
  fprintf ('%s', text);
  back = qel_read_evoked (fullfile (out, 'se-ave.fif'), 'condition', 'a', 'kind', 'standard_error');
  assert (strcmp (back.kind, 'standard_error') && back.nave == 15, 'read back by kind');
  ep = qel_epochs (fif, ev, -0.1, 0.2);
  bad = {{ep, 'by_event_type', 'x'}, {ep, 'picks', 'nope'}, {struct('x', 1)}, {qel_select(ep, '1'), 'method', 'std'}};
  for k = 1:numel (bad)
    e2e_expect_failure ('qel_core:badArgument', @() qel_standard_error (bad{k}{:}), sprintf ('bad standard error %d', k));
  end
  none = ep;
  none.data = none.data(:, :, []);
  none.events = none.events([], :);
  none.selection = none.selection([]);
  e2e_expect_failure ('qel_core:badArgument', @() qel_standard_error (none), 'no epoch');
  fprintf ('test_analysis: %d standard errors agree with MNE, and MNE reads them\n', numel (C));
end

function check_combine (d, C)
  % combine_evoked of sets of different nave, with weights of each kind,
  % a set in another channel order, other bads, one set, one channel:
  % data bit for bit, nave, comment and bads as MNE's.
  sets = qel_read_evoked (fullfile (d, 'combine-ave.fif'), 'proj', false);
  other = qel_read_evoked (fullfile (d, 'reorder-ave.fif'), 'proj', false);
  sets(5) = qel_read_evoked (fullfile (d, 'bads-ave.fif'), 'proj', false);
  for k = 1:numel (C)
    c = C{k};
    evs = cell (1, numel (c.sets));
    for j = 1:numel (c.sets)
      if c.sets(j) == 0
        evs{j} = other;
      else
        evs{j} = sets(c.sets(j));
      end
    end
    picks = e2e_cellrow (c.picks);
    if ~isempty (picks)
      evs = cellfun (@(e) qel_pick (e, picks), evs, 'UniformOutput', false);
    end
    what = sprintf ('combine %d (%s)', k, mat2str (c.sets));
    w = c.weights;
    if isnumeric (w)
      w = e2e_cellrow (w);
    end
    lastwarn ('');
    e = qel_combine_evoked (evs, w);
    [~, said] = lastwarn ();
    assert (strcmp (said, 'qel_core:channelOrder') == any ((c.sets == 0) ~= (c.sets(1) == 0)), '%s: the reorder warning', what);
    assert (isequal (size (e.data), size (c.data)) && isequal (typecast (e.data(:), 'uint64'), ...
            typecast (c.data(:), 'uint64')), '%s: data (largest difference %g)', what, max (abs (e.data(:) - c.data(:))));
    assert (isequal (e.nave, c.nave), '%s: nave %.17g, MNE %.17g', what, e.nave, c.nave);
    assert (isequal (double (e.comment), double (e2e_cellrow (c.comment))), '%s: comment ''%s'', MNE ''%s''', ...
            what, e.comment, char (e2e_cellrow (c.comment)));
    assert (isequal (sort (e.info.bads), sort (e2e_cellrow (c.bads))), '%s: bads', what);
    assert (isequal (e.info.ch_names, e2e_cellrow (c.ch_names)), '%s: channels', what);
  end
  % A struct array is a cell; the bads in the order first met.
  e = qel_combine_evoked (sets([1, 5, 2]), 'equal');
  assert (isequaln (e, qel_combine_evoked ({sets(1), sets(5), sets(2)}, 'equal')), 'a struct array');
  assert (isequal (e.info.bads, {'MEG 0121', 'EEG 003', 'MEG 0111'}), 'bads in order');
  short = sets(2);
  short.data = short.data(:, 1:end - 1);
  short.times = short.times(1:end - 1);
  late = sets(2);
  late.times = late.times + 1e-6;
  bad = {{sets(1:2), [1, 2, 3]}, {sets(1:2), 'mean'}, {sets(1:2), {1, 2}}, {{sets(1), short}, 'nave'}, ...
         {{sets(1), late}, 'nave'}, {{sets(1), qel_pick(sets(2), 'eeg')}, 'equal'}, {{}, 'nave'}, ...
         {{sets(1), 5}, 'nave'}, {sets(1)}};
  for k = 1:numel (bad)
    e2e_expect_failure ('qel_core:badArgument', @() qel_combine_evoked (bad{k}{:}), sprintf ('bad combine %d', k));
  end
  fprintf ('test_analysis: %d combinations agree with MNE\n', numel (C));
end

function check_equalize (fif, C, T)
  % equalize_event_counts of epochs with drops before (the edges, a
  % rejection), of plain and tagged names, groups, a condition of one
  % epoch and one of none: what is kept, the drop log, MNE's indices.
  raw = qel_read_raw (fif);
  for k = 1:numel (C)
    c = C{k};
    names = e2e_cellrow (c.names);
    eid = [names(:), num2cell(c.codes(:))];
    args = {'proj', false, 'event_id', eid, 'on_missing', 'ignore'};
    if ~isnan (c.reject_eeg)
      args = [args, {'reject', struct('eeg', c.reject_eeg)}]; %#ok<AGROW>
    end
    ep = qel_epochs (raw, c.events, -0.1, 0.2, args{:});
    ids = c.event_ids;
    if c.none_ids
      ids = [];
    elseif iscell (ids)
      ids = e2e_cellrow (ids);
    end
    what = sprintf ('equalize %d (%s)', k, c.method);
    if ~isempty (c.err)
      e2e_expect_failure ('qel_core:badArgument', @() qel_equalize_event_counts (ep, 'event_ids', ids, ...
                          'method', c.method), what);
      continue;
    end
    [eq, idx] = qel_equalize_event_counts (ep, 'event_ids', ids, 'method', c.method);
    assert (isequal (idx, e2e_cellrow (c.indices)) || (isempty (idx) && isempty (c.indices)), ...
            '%s: indices %s, MNE %s', what, mat2str (idx), mat2str (c.indices));
    assert (isequal (eq.selection(:)', e2e_cellrow (c.selection)) || (isempty (eq.selection) && isempty (c.selection)), ...
            '%s: selection', what);
    assert (isequal (eq.events, c.events_out) || (isempty (eq.events) && isempty (c.events_out)), '%s: events', what);
    log = cellfun (@(d) strjoin (d, '/'), eq.drop_log, 'UniformOutput', false);
    assert (isequal (log, e2e_cellrow (c.drop_log)), '%s: drop_log', what);
    keep = true (1, size (ep.data, 3));
    keep(idx + 1) = false;
    assert (isequal (eq.data, ep.data(:, :, keep)) && isequal (eq.event_id, ep.event_id), '%s: data', what);
  end
  % The time-difference rule on random times of two codes.
  for k = 1:numel (T)
    t = T{k};
    n = size (t.events, 1);
    ep = struct ('data', zeros (1, 1, n), 'times', 0, 'events', t.events, 'event_id', {{'s', 1; 'l', 2}}, ...
                 'selection', 1:n, 'drop_log', {repmat({cell(1, 0)}, 1, n)}, 'ch_names', {{'x'}}, ...
                 'info', struct ('chs', struct ('kind', 502)));
    [eq, idx] = qel_equalize_event_counts (ep);
    assert (isequal (idx, e2e_cellrow (t.indices)), 'mintime %d: %s, MNE %s', k, mat2str (idx), mat2str (t.indices));
    assert (sum (eq.events(:, 3) == 1) == sum (eq.events(:, 3) == 2), 'mintime %d: counts', k);
  end
  % Equalizing twice changes nothing; one epoch in all is kept.
  ep = qel_epochs (raw, C{1}.events, -0.1, 0.2, 'proj', false, 'event_id', {'a', 1; 'b', 2; 'c', 3});
  eq = qel_equalize_event_counts (ep);
  [again, idx] = qel_equalize_event_counts (eq);
  assert (isequaln (again, eq) && isempty (idx), 'equalized twice');
  one = qel_epochs (raw, C{1}.events(5, :), -0.1, 0.2);
  assert (isequaln (qel_equalize_event_counts (one), one), 'one epoch');
  bad = {{ep, 'method', 'random'}, {ep, 'event_ids', {1, 2}}, {ep, 'event_ids', 3}, {struct('x', 1)}, {ep, 'x'}};
  for k = 1:numel (bad)
    e2e_expect_failure ('qel_core:badArgument', @() qel_equalize_event_counts (bad{k}{:}), ...
                        sprintf ('bad equalize %d', k));
  end
  fprintf ('test_analysis: %d equalizations agree with MNE\n', numel (C) + numel (T));
end

function check_fixed (fif, C)
  % make_fixed_length_events of the Raw and of crops of it (a first
  % sample moved), steps that floats do not hold: the events bit for bit,
  % double n x 3; what MNE refuses, refused.
  raw = qel_read_raw (fif);
  for k = 1:numel (C)
    c = C{k};
    X = raw;
    if ~isempty (c.crop)
      X = qel_crop (raw, c.crop(1), c.crop(2));
    end
    stop = c.stop;
    if isnan (stop)
      stop = [];
    end
    args = {'id', c.id, 'start', c.start, 'stop', stop, 'duration', c.duration, ...
            'first_samp', logical(c.first_samp), 'overlap', c.overlap};
    what = sprintf ('fixed-length events %d (duration %g, overlap %g)', k, c.duration, c.overlap);
    if ~isempty (c.err)
      e2e_expect_failure ('qel_core:badArgument', @() qel_make_fixed_length_events (X, args{:}), what);
      continue;
    end
    ev = qel_make_fixed_length_events (X, args{:});
    assert (isa (ev, 'double') && isequal (ev, c.events), '%s: %d events, MNE %d', what, size (ev, 1), ...
            size (c.events, 1));
  end
  % A struct read from a later sample on is the crop there; a file the Raw.
  sub = qel_read_raw (fif, 'start', 250, 'stop', 1501);
  assert (isequal (qel_make_fixed_length_events (sub, 'duration', 0.3), ...
                   qel_make_fixed_length_events (qel_crop (raw, 1, 6), 'duration', 0.3)), 'a struct read from start');
  assert (isequal (qel_make_fixed_length_events (fif), qel_make_fixed_length_events (raw)), 'a file');
  bad = {{raw, 'id', 1.5}, {raw, 'duration', 'x'}, {raw, 'stop', NaN}, {raw, 'first_samp', 'no'}, ...
         {raw, 'overlap', -0.1}, {struct('x', 1)}, {raw, 'duration'}};
  for k = 1:numel (bad)
    e2e_expect_failure ('qel_core:badArgument', @() qel_make_fixed_length_events (bad{k}{:}), ...
                        sprintf ('bad fixed-length events %d', k));
  end
  fprintf ('test_analysis: %d fixed-length event cases agree with MNE\n', numel (C));
end

function check_reference (fif, C)
  % set_eeg_reference of each kind: data and the reference bit for bit,
  % custom_ref_applied, the projectors (the one added in full).
  ev = qel_find_events (fif);
  for k = 1:numel (C)
    c = C{k};
    what = sprintf ('reference %d (%s, %s)', k, c.kind, ref_label (c.ref));
    picks = e2e_cellrow (c.picks);
    if isempty (picks)
      raw = qel_read_raw (fif);
    else
      raw = qel_read_raw (fif, 'picks', picks);
    end
    if c.negzero
      raw.data(strncmp (raw.ch_names, 'EEG', 3), 101:110) = -0;
    end
    X = raw;
    if ~strcmp (c.kind, 'raw')
      X = qel_epochs (raw, ev(c.rows, :), -0.1, 0.2, 'proj', false);
      if strcmp (c.kind, 'evoked')
        X = qel_average (X);
      end
    end
    X.info.projs = X.info.projs(~ismember ({X.info.projs.desc}, e2e_cellrow (c.drop)));
    r = c.ref;
    if iscell (r)
      r = e2e_cellrow (r);
    end
    if c.warned
      [Y, ref] = expect_warning ('qel_core:projExists', @() qel_set_eeg_reference (X, r, 'projection', c.projection));
      assert (isequaln (Y, X), '%s: changed where MNE left it', what);
    else
      [Y, ref] = qel_set_eeg_reference (X, r, 'projection', logical (c.projection));
    end
    assert (isequal (size (Y.data), size (c.data)) && isequal (typecast (Y.data(:), 'uint64'), ...
            typecast (c.data(:), 'uint64')), '%s: data (largest difference %g)', what, ...
            max (abs (Y.data(:) - c.data(:))));
    assert (isequal (size (ref), size (c.ref_data)) && isequal (typecast (ref(:), 'uint64'), ...
            typecast (c.ref_data(:), 'uint64')), '%s: ref', what);
    if strcmp (c.kind, 'raw')
      assert (isequal (Y.ch_names, raw.ch_names) && Y.info.nchan == raw.info.nchan, '%s: the info', what);
    end
    if ~isempty (c.saved)
      saved_as_mne (Y, fullfile (fileparts (fif), c.saved), what);
    end
    if ~isempty (picks)
      % MNE's picked Raw: the info of the struct's rows, as qel_pick gives it.
      Y = qel_pick (Y, 1:numel (Y.ch_names));
    end
    assert (isequal (Y.info.custom_ref_applied, c.custom_ref_applied), '%s: custom_ref_applied %g, MNE %g', ...
            what, Y.info.custom_ref_applied, c.custom_ref_applied);
    assert (isequal ({Y.info.projs.desc}, e2e_cellrow (c.proj_desc)), '%s: projectors {%s}', what, ...
            strjoin ({Y.info.projs.desc}, ', '));
    assert (isequal (double ([Y.info.projs.active]), c.proj_active), '%s: active', what);
    p = Y.info.projs(end);
    assert (isequal (p.col_names, e2e_cellrow (c.last.col_names)) && isequal (p.data, c.last.data) ...
            && p.kind == c.last.kind, '%s: the last projector', what);
  end
  check_reference_bad (fif);
  fprintf ('test_analysis: %d references agree with MNE\n', numel (C));
end

function check_reference_types (d, C)
  % ch_type: 'auto' the first electrode type there, one or several types
  % (a projector for each, named by its type, or one over all: 'joint'),
  % bad channels left out.
  raw = qel_read_raw (fullfile (d, 'ecog_raw.fif'));
  for k = 1:numel (C)
    c = C{k};
    t = c.ch_type;
    if iscell (t)
      t = e2e_cellrow (t);
    end
    r = c.ref;
    if iscell (r)
      r = e2e_cellrow (r);
    end
    what = sprintf ('reference by type %d', k);
    [Y, ref] = qel_set_eeg_reference (raw, r, 'projection', logical(c.projection), 'ch_type', t, ...
                                      'joint', logical(c.joint));
    assert (isequal (typecast (Y.data(:), 'uint64'), typecast (c.data(:), 'uint64')), '%s: data', what);
    assert (isequal (ref, reshape (c.ref_data, 1, [])) || (isempty (ref) && isempty (c.ref_data)), '%s: ref', what);
    assert (Y.info.custom_ref_applied == c.custom_ref_applied, '%s: custom_ref_applied', what);
    assert (isequal (e2e_cellrow ({Y.info.projs.desc}), e2e_cellrow (c.proj_desc)), '%s: projectors {%s}', what, ...
            strjoin ({Y.info.projs.desc}, ', '));
    cols = e2e_cellrow (c.proj_cols);
    for j = 1:numel (cols)
      assert (isequal (Y.info.projs(j).col_names, e2e_cellrow (cols{j})), '%s: projector %d channels', what, j);
    end
  end
  e2e_expect_failure ('qel_core:badArgument', @() qel_set_eeg_reference (raw, 'average', 'ch_type', 'dbs'), ...
                      'no DBS channel', {'DBS'});
end

function saved_as_mne (Y, theirs, what)
  % qel_write_raw of the result reads back as Raw.save's of MNE's, in
  % both readers: data, custom_ref_applied, projectors.
  out = tempname ();
  mkdir (out);
  cleaner = onCleanup (@() rmdir (out, 's'));
  ours = fullfile (out, 'ref_raw.fif');
  qel_write_raw (ours, Y);
  a = qel_read_raw (ours, 'proj', false);
  b = qel_read_raw (theirs, 'proj', false);
  assert (isequal (a.data, b.data) && isequal (a.info.custom_ref_applied, b.info.custom_ref_applied) ...
          && isequal (a.info.projs, b.info.projs), '%s: written, not as MNE saved it', what);
  code = ['import mne; r = mne.io.read_raw_fif(r''%s'', verbose=''error''); ', ...
          'print(int(r.info[''custom_ref_applied'']), [(p[''desc''], p[''active'']) for p in r.info[''projs'']])'];
  [st1, t1] = system (sprintf ('/usr/bin/python3 -c "%s" 2>&1', sprintf (code, ours)));
  [st2, t2] = system (sprintf ('/usr/bin/python3 -c "%s" 2>&1', sprintf (code, theirs)));
  assert (st1 == 0 && st2 == 0 && strcmp (t1, t2), '%s: MNE reads ours as %s, its own as %s', what, t1, t2);
end

function check_reference_bad (fif)
  raw = qel_read_raw (fif);
  csd = raw;
  csd.info.custom_ref_applied = 2;                % FIFFV_MNE_CUSTOM_REF_CSD
  ssp = raw;
  p = raw.info.projs(1);
  p.desc = 'eeg-ssp';
  p.active = false;
  p.col_names = {'EEG 001', 'EEG 002'};
  p.data = [1, 1] / sqrt (2);
  ssp.info.projs(end + 1) = p;
  allbad = raw;
  allbad.info.bads = {'EEG 001', 'EEG 002', 'EEG 003', 'EEG 004'};
  ev = qel_find_events (fif);
  ep = qel_epochs (fif, ev(1:2, :), -0.1, 0.1);
  % {args, id, words the message must name}
  bad = {{qel_pick(raw, 'meg')}, 'qel_core:badArgument', {'EEG'}; ...
         {raw, {'EEG 001', 'EEG 999'}}, 'qel_core:badArgument', {'EEG 999'}; ...
         {qel_read_raw(fif, 'picks', {'EEG 001', 'EEG 002'}), 'MEG 0111'}, 'qel_core:badArgument', {'MEG 0111'}; ...
         {raw, {'EEG 001'}, 'projection', true}, 'qel_core:badArgument', {'EEG 001'}; ...
         {raw, 'average', 'ch_type', 'meg'}, 'qel_core:badArgument', {'meg'}; ...
         {raw, 'REST'}, 'qel_core:unsupported', {'REST'}; ...
         {raw, 5}, 'qel_core:badArgument', {'5'}; ...
         {csd}, 'qel_core:badArgument', {'CSD'}; ...
         {ssp, {'EEG 004'}}, 'qel_core:inactiveProj', {'eeg-ssp'}; ...
         {allbad}, 'qel_core:badArgument', {'good EEG'}; ...
         {allbad, 'average', 'projection', true}, 'qel_core:badArgument', {'EEG'}; ...
         {ep, 'average', 'projection', 'yes'}, 'qel_core:badArgument', {'projection'}; ...
         {struct('data', 1)}, 'qel_core:badArgument', {'X'}};
  for k = 1:size (bad, 1)
    a = bad{k, 1};
    e2e_expect_failure (bad{k, 2}, @() qel_set_eeg_reference (a{:}), sprintf ('bad reference %d', k), bad{k, 3});
  end
  % An inactive projector elsewhere does not block it (grad-pca); one over
  % EEG is dropped when it is an average reference, active or not.
  act = raw;
  act.info.projs(3).active = true;
  Y = qel_set_eeg_reference (act);
  assert (isequal ({Y.info.projs.desc}, {'mag-pca', 'grad-pca'}), 'an active average reference is dropped');
  % Two average references (MNE's removal by index drops a wrong one):
  % both go.  One name as text is that channel (MNE fails on it).
  two = raw;
  two.info.projs = raw.info.projs([3, 1, 3, 2]);
  Y = qel_set_eeg_reference (two, {'EEG 002'});
  assert (isequal ({Y.info.projs.desc}, {'mag-pca', 'grad-pca'}), 'two average references');
  assert (isequaln (qel_set_eeg_reference (raw, 'EEG 002'), qel_set_eeg_reference (raw, {'EEG 002'})), 'a name as text');
  % Evoked sets of a struct array: each referenced, the refs in a cell.
  evk = qel_average (ep);
  [Y, ref] = qel_set_eeg_reference ([evk, evk], {'EEG 001'});
  [y1, r1] = qel_set_eeg_reference (evk, {'EEG 001'});
  assert (isequaln (Y(2), y1) && isequal (ref, {r1, r1}), 'evoked sets of a struct array');
end

function s = ref_label (r)
  if ischar (r)
    s = r;
  else
    s = strjoin (e2e_cellrow (r), '+');
  end
end

function [Y, ref] = expect_warning (id, fn)
  lastwarn ('');
  [Y, ref] = fn ();
  [~, got] = lastwarn ();
  assert (strcmp (got, id), 'warning %s, wanted %s', got, id);
end
