function test_fieldtrip ()
%TEST_FIELDTRIP  qel_fieldtrip, FieldTrip's reading functions, against
%  MNE-Python and FieldTrip's own FIFF path.
%  On MNE-written recordings (tests/mne/make_fieldtrip_fixtures.py: a
%  Neuromag-like one with analog and digital triggers and annotations, its
%  .fif.gz, a split set, an EEG-only one with one sample per buffer, one
%  with data skips, an epochs file, evoked files of sets of one and of two
%  lengths) and
%  the recordings of ../shared/fiff-samples (skipped when absent):
%  - qel_fieldtrip alone: hdr sizes and time base, data bit for bit
%    MNE-Python's get_data (whole, and a range with channels out of order
%    and repeated), annotations as events where MNE puts them, errors;
%  - through FieldTrip (../shared/fieldtrip, skipped when absent):
%    ft_preprocessing with our formats gives MNE's data and time axis;
%    hdr and trigger events equal FieldTrip's own 'neuromag_fif' ones where
%    that path reads the file right, and where it does not (split sets,
%    MaxShield, annotations, EEG units, STI101 beyond 15 bits, CTF at
%    grade 3) ours is asserted right.
  d = e2e_generated_dir ('make_fieldtrip_fixtures.py', 'fieldtrip_fixtures', 'truth.mat', ...
                         'make_events_fixtures.py');
  S = load (fullfile (d, 'truth.mat'));
  keys = texts (S.keys);
  real = {'erm', 'n122', 'ctf', 'ctf3'};
  if ~any (ismember (real, keys))
    e2e_skip ('test_fieldtrip', 'the real recordings (../shared/fiff-samples is absent)');
  end
  for k = keys(:)'
    check_alone (k{1}, truth (S, k{1}));
  end
  for k = intersect (keys, {'ctf', 'ctf3'})
    check_ctf (k{1}, S.([k{1}, '_file']), false);
  end
  sets = texts (S.sets);
  for k = sets
    check_sets (k{1}, S, false);
  end
  check_event_list (S, false);
  check_one_proj (S, false);
  check_errors (S.neuromag_file);
  check_kept (S);
  check_convert (S, false);
  check_eeglab (S);
  if ~e2e_fieldtrip ()
    e2e_skip ('test_fieldtrip', 'FieldTrip itself (../shared/fieldtrip is absent)');
    return;
  end
  for k = keys(:)'
    check_through (k{1}, truth (S, k{1}));
    check_sens (k{1}, S.([k{1}, '_file']));
  end
  for k = intersect (keys, {'ctf', 'ctf3'})
    check_ctf (k{1}, S.([k{1}, '_file']), true);
  end
  check_peer_events (S.neuromag_file);
  check_event_list (S, true);
  check_one_proj (S, true);
  check_convert (S, true);
  for k = sets
    check_sets (k{1}, S, true);
    check_sens (k{1}, S.([k{1}, '_file']));
  end
end

function check_sets (key, S, through)
  % Epochs and evoked sets: the trials end to end, FieldTrip's trial events.
  F = S.([key, '_file']);
  want = S.([key, '_data']);
  values = texts (S.([key, '_values']));
  ntr = S.([key, '_ntrials']);
  ns = S.([key, '_nsamples']);
  pre = S.([key, '_pre']);
  hdr = qel_fieldtrip (F);
  assert (isequal ([hdr.nChans, hdr.nTrials, hdr.nSamples, hdr.nSamplesPre], [size(want, 1), ntr, ns, pre]), ...
          '%s: hdr sizes', key);
  n = size (want, 2);
  assert (isequal (qel_fieldtrip (F, hdr, 1, n, 1:hdr.nChans), want), '%s: data differ from MNE', key);
  b = max (1, round (ns * 0.7));
  e = min (n, b + ns);
  pick = [3, 1, 3];
  assert (isequal (qel_fieldtrip (F, hdr, b, e, pick), want(pick, b:e)), '%s: a range across trials', key);
  ev = qel_fieldtrip (F, hdr);
  assert (iscolumn (ev) && issorted ([ev.sample]), '%s: events not a column sorted by sample', key);
  if strncmp (key, 'epo', 3)
    % The trials, then each annotation in each epoch MNE pairs it with.
    an = ev(~strcmp ({ev.type}, 'trial'));
    ev = ev(strcmp ({ev.type}, 'trial'));
    assert (isequal ({an.type}, texts (S.([key, '_annot_desc']))) ...
            && isequal ([an.sample], reshape (S.([key, '_annot_sample']), 1, [])) ...
            && isequal ([an.duration], reshape (S.([key, '_annot_dur']), 1, [])) && all ([an.offset] == 0) ...
            && all (cellfun (@isempty, {an.value})), '%s: annotations as events differ from MNE''s', key);
    assert (isequal ([ev.sample], (0:ntr - 1) * ns + 1) && all ([ev.offset] == -pre) && all ([ev.duration] == ns), ...
            '%s: trial events', key);
  end
  assert (isequal ({ev.value}, values), '%s: event values', key);
  if ~strncmp (key, 'epo', 3)
    first = reshape (S.([key, '_first']), 1, []);
    lens = [ev.duration];
    assert (all (strcmp ({ev.type}, 'average')) && isequal ([ev.offset], first) && sum (lens) == n ...
            && isequal ([ev.sample], cumsum ([1, lens(1:end - 1)])), '%s: average events', key);
  end
  if ~through
    fprintf ('test_fieldtrip: %-9s %d trials of %d samples (nSamplesPre %d) as MNE reads them%s\n', key, ntr, ns, pre, ...
             e2e_ifelse (strncmp (key, 'epo', 3), ', and the annotations in them', ''));
    return;
  end
  cfg = struct ('dataset', F, 'headerformat', 'qel_fieldtrip', 'dataformat', 'qel_fieldtrip', ...
                'eventformat', 'qel_fieldtrip');
  evalc ('data = ft_preprocessing (cfg);');
  assert (numel (data.trial) == ntr, '%s: ft_preprocessing trials', key);
  for k = 1:ntr
    assert (isequal (data.trial{k}, want(:, (k - 1) * ns + (1:ns))), '%s: ft_preprocessing trial %d', key, k);
  end
  t = ((1:ns) - pre - 1) / hdr.Fs;
  assert (max (abs (data.time{1} - t)) < 1e-12, '%s: time axis', key);
  try
    evalc ('theirs = ft_read_header (F, ''headerformat'', ''neuromag_fif'');');
    same = isequal ([theirs.nTrials, theirs.nSamples, theirs.nSamplesPre], [ntr, ns, pre]);
    note = e2e_ifelse (same, 'as FieldTrip''s path', sprintf ('FieldTrip''s path: %d x %d, nSamplesPre %d', ...
                       theirs.nTrials, theirs.nSamples, theirs.nSamplesPre));
  catch err
    note = ['FieldTrip''s path fails: ', err.message];
  end
  fprintf ('test_fieldtrip: %-9s through FieldTrip: %d trials, MNE''s data; %s\n', key, ntr, note);
end

function T = truth (S, key)
  T = struct ('file', S.([key, '_file']), 'data', S.([key, '_data']), ...
              'first_samp', S.([key, '_first_samp']), 'n_times', S.([key, '_n_times']), ...
              'desc', {texts(S.([key, '_annot_desc']))}, ...
              'sample', reshape (S.([key, '_annot_sample']), 1, []), ...
              'dur', reshape (S.([key, '_annot_dur']), 1, []));
end

function c = texts (v)
  % scipy's object arrays: a cell, a char matrix for texts of one length.
  if iscell (v)
    c = reshape (v, 1, []);
  elseif ischar (v) && ~isempty (v)
    c = reshape (cellstr (v), 1, []);
  else
    c = cell (1, 0);
  end
  c = cellfun (@(t) deblank (t), c, 'UniformOutput', false);
end

function check_alone (key, T)
  hdr = qel_fieldtrip (T.file);
  n = T.n_times;
  nchan = size (T.data, 1);
  assert (isequal ([hdr.nChans, hdr.nSamples, hdr.nSamplesPre, hdr.nTrials], [nchan, n, -T.first_samp, 1]), ...
          '%s: hdr sizes', key);
  assert (isequal (size (hdr.label), [nchan, 1]) && isequal (size (hdr.chantype), [nchan, 1]) ...
          && isequal (size (hdr.chanunit), [nchan, 1]) && iscellstr (hdr.chantype), '%s: hdr cells', key);
  assert (isequal (hdr.label, reshape (hdr.orig.ch_names, [], 1)), '%s: labels', key);
  dat = qel_fieldtrip (T.file, hdr, 1, n, 1:nchan);
  assert (isa (dat, 'double') && isequal (dat, T.data), '%s: data differ from get_data', key);
  % A range in the middle, channels out of order and repeated.
  pick = [nchan, 1, nchan, min(2, nchan), 1];
  b = floor (n / 3) + 1;
  e = min (n, b + 777);
  dat = qel_fieldtrip (T.file, hdr, b, e, pick);
  assert (isequal (dat, T.data(pick, b:e)), '%s: a range of picked channels differs', key);
  assert (isequal (size (qel_fieldtrip (T.file, hdr, b, b - 1, pick)), [numel(pick), 0]), '%s: empty range', key);
  ev = qel_fieldtrip (T.file, hdr);
  assert (iscolumn (ev) || isempty (ev), '%s: events not a column', key);
  assert (isequal (fieldnames (ev), {'type'; 'value'; 'sample'; 'offset'; 'duration'}), '%s: event fields', key);
  assert (issorted ([ev.sample]), '%s: events not sorted by sample', key);
  an = ev(ismember ({ev.type}, T.desc) & cellfun (@isempty, {ev.value}));
  got = sortrows (reshape ([[an.sample]', [an.duration]'], [], 2));
  want = sortrows (reshape ([T.sample', T.dur'], [], 2));
  assert (isequal (got, want), '%s: annotations as events differ from MNE''s samples', key);
  fprintf ('test_fieldtrip: %-9s qel_fieldtrip agrees with MNE (%d x %d, %d events, %d annotations)\n', ...
           key, nchan, n, numel (ev), numel (T.desc));
end

function check_kept (S)
  % The kept layout: a file written again under the same name is read
  % anew, a file gone is an error, and no call leaves a file open.
  d = tempname ();
  mkdir (d);
  cleanup = onCleanup (@() rmdir (d, 's'));
  F = fullfile (d, 'kept_raw.fif');
  open_before = numel (fopen ('all'));
  cases = {S.neuromag_file, S.neuromag_data; S.eeg_file, S.eeg_data; S.neuromag_file, S.neuromag_data};
  for k = 1:size (cases, 1)
    copyfile (cases{k, 1}, F);
    hdr = qel_fieldtrip (F);
    for b = [1, 7, 3]
      e = min (b + 40, hdr.nSamples);
      assert (isequal (qel_fieldtrip (F, hdr, b, e, 1:hdr.nChans), cases{k, 2}(:, b:e)), ...
              'kept layout: case %d, samples %d..%d differ from MNE', k, b, e);
    end
    assert (isequal (size (qel_fieldtrip (F, hdr)), size (qel_fieldtrip (cases{k, 1}, hdr))), ...
            'kept layout: case %d, events', k);
  end
  assert (numel (fopen ('all')) == open_before, 'kept layout: %d files left open', ...
          numel (fopen ('all')) - open_before);
  delete (F);
  e2e_expect_failure ('qel_core:fileOpen', @() qel_fieldtrip (F, hdr, 1, 2, 1), ...
                      'qel_fieldtrip of a file gone', {'qel_fieldtrip', 'kept_raw.fif'});
  fprintf ('test_fieldtrip: a file written again is read anew, none left open\n');
end

function check_errors (F)
  hdr = qel_fieldtrip (F);
  n = hdr.nSamples;
  bad = {{F, hdr, 0, 10, 1}, 'begsample'; {F, hdr, 1, n + 1, 1}, 'endsample'; ...
         {F, hdr, 5, 3, 1}, 'endsample'; {F, hdr, 1.5, 3, 1}, 'begsample'; ...
         {F, hdr, 1, 3, [1 hdr.nChans + 1]}, 'chanindx'; {F, hdr, 1, 3, 0.5}, 'chanindx'; ...
         {F, hdr, 1, 3, 'MEG'}, 'chanindx'; {F, struct('x', 1)}, 'hdr'; {F, hdr, 1}, 'usage'; ...
         {17}, 'filename'; {fullfile(tempdir(), 'no_such_ft_raw.fif')}, 'no_such'};
  for k = 1:size (bad, 1)
    a = bad{k, 1};
    id = 'qel_core:badArgument';
    if strcmp (bad{k, 2}, 'no_such')
      id = 'qel_core:';
    end
    e2e_expect_failure (id, @() qel_fieldtrip (a{:}), sprintf ('qel_fieldtrip (%s case)', bad{k, 2}), ...
                        {'qel_fieldtrip', bad{k, 2}});
  end
  fprintf ('test_fieldtrip: %d bad calls refused\n', size (bad, 1));
end

function check_through (key, T)
  n = T.n_times;
  cfg = struct ('dataset', T.file, 'headerformat', 'qel_fieldtrip', 'dataformat', 'qel_fieldtrip', ...
                'eventformat', 'qel_fieldtrip', 'continuous', 'yes');
  evalc ('data = ft_preprocessing (cfg);');
  assert (isequal (data.trial{1}, T.data), '%s: ft_preprocessing data differ from get_data', key);
  assert (isequal (data.time{1}, (T.first_samp + (0:n - 1)) / data.fsample), '%s: time axis', key);
  assert (isequal (data.sampleinfo, [1, n]), '%s: sampleinfo', key);
  ours = ft_read_header (T.file, 'headerformat', 'qel_fieldtrip');
  dat = ft_read_data (T.file, 'header', ours, 'dataformat', 'qel_fieldtrip', 'begsample', 2, 'endsample', 9, 'chanindx', [2 1]);
  assert (isequal (dat, T.data([2 1], 2:9)), '%s: ft_read_data', key);
  ev = ft_read_event (T.file, 'header', ours, 'eventformat', 'qel_fieldtrip');
  direct = qel_fieldtrip (T.file, qel_fieldtrip (T.file));
  assert (isequal (ev, direct) || (isempty (ev) && isempty (direct)), '%s: ft_read_event', key);
  try
    evalc ('theirs = ft_read_header (T.file, ''headerformat'', ''neuromag_fif'');');
  catch err
    % MaxShield data: FieldTrip's path refuses them unless told not to
    % check; a .fif.gz it does not read at all.
    why = {'erm', 'Maxshield', 'MaxShield'; 'mag', 'Maxshield', 'MaxShield'; 'planar', 'Maxshield', 'MaxShield'; ...
           'gz', 'file id tag', '.fif.gz'};
    w = find (strcmp (why(:, 1), key));
    assert (~isempty (w) && ~isempty (strfind (err.message, why{w, 2})), ...
            '%s: FieldTrip''s path failed: %s', key, err.message);
    fprintf ('test_fieldtrip: %-9s FieldTrip''s path refuses it (%s), ours reads it\n', key, why{w, 3});
    return;
  end
  same = {'Fs', 'nChans', 'nTrials', 'label', 'nSamplesPre'};
  for f = same
    assert (isequal (ours.(f{1}), theirs.(f{1})), '%s: hdr.%s differs from FieldTrip''s path', key, f{1});
  end
  if strcmp (key, 'split')
    % FieldTrip's path reads the first part alone.
    assert (theirs.nSamples < ours.nSamples && ours.nSamples == n, 'split: nSamples');
  else
    assert (isequal (ours.nSamples, theirs.nSamples), '%s: nSamples', key);
  end
  typ = ~strcmp (ours.chantype, theirs.chantype);
  if strcmp (key, 'ctf3')
    % Grade 3 in the coil type: FieldTrip's path types no MEG channel.
    assert (any (typ) && all (strcmp (theirs.chantype(typ), 'unknown')) ...
            && all (strcmp (ours.chantype(typ), 'megaxial') | strncmp (ours.chantype(typ), 'ref', 3)), 'ctf3: chantype');
  else
    % CTF reference channels (kind REF_MEG): FieldTrip's path leaves them unknown.
    assert (all (strcmp (theirs.chantype(typ), 'unknown') & strncmp (ours.chantype(typ), 'ref', 3)), ...
            '%s: chantype differs from FieldTrip''s path', key);
  end
  unit = ~strcmp (ours.chanunit, theirs.chanunit);
  % FieldTrip's path says uV of EEG data in V (EEG-only and CTF recordings),
  % and for CTF recordings takes no unit from the file.
  assert (all ((strcmp (theirs.chanunit(unit), 'uV') & strcmp (ours.chanunit(unit), 'V')) ...
               | strcmp (theirs.chanunit(unit), 'unknown')), '%s: chanunit differs from FieldTrip''s path', key);
  assert (any (strcmp (key, {'eeg', 'ctf', 'ctf3'})) == any (unit), '%s: units differ where not expected', key);
  fprintf ('test_fieldtrip: %-9s through FieldTrip: MNE''s data; hdr as its path%s\n', key, ...
           e2e_ifelse (any (typ) || any (unit) || strcmp (key, 'split'), ' but where it is wrong', ''));
end

function check_sens (key, F)
  % grad and elec already in ft_datatype_sens form (ft_read_header and
  % ft_datatype_sens change nothing) and equal to FieldTrip's own; its
  % path told not to refuse MaxShield data.
  mine = qel_fieldtrip (F);
  ours = ft_read_header (F, 'headerformat', 'qel_fieldtrip');
  try
    evalc ('theirs = ft_read_header (F, ''headerformat'', ''neuromag_fif'', ''checkmaxfilter'', ''no'');');
  catch
    theirs = [];
  end
  said = {};
  lacks = '';
  for s = {'grad', 'elec'}
    f = s{1};
    assert (isfield (mine, f) == isfield (ours, f), '%s: %s present in one header only', key, f);
    if ~isfield (mine, f)
      continue;
    end
    a = mine.(f);
    evalc ('b = ft_datatype_sens (a);');
    assert (isequaln (a, b) && isequaln (a, ours.(f)), '%s: ft_datatype_sens changes our %s', key, f);
    if ~isempty (theirs) && ~isfield (theirs, f)
      % CTF coils: FieldTrip's path builds them only when given a coil
      % accuracy (check_ctf).
      assert (strcmp (f, 'grad') && strncmp (key, 'ctf', 3), '%s: %s in our header only', key, f);
      lacks = sprintf (' (FieldTrip''s path: no %s)', f);
    elseif ~isempty (theirs)
      assert (isequaln (a, theirs.(f)), '%s: %s differs from FieldTrip''s own', key, f);
    end
    said{end + 1} = sprintf ('%s of %d channels', f, numel (a.label)); %#ok<AGROW>
  end
  if ~isempty (theirs)
    assert (isfield (theirs, 'grad') <= isfield (mine, 'grad') && isfield (theirs, 'elec') <= isfield (mine, 'elec'), ...
            '%s: FieldTrip''s path has a grad or elec we lack', key);
  end
  fprintf ('test_fieldtrip: %-9s %s in ft_datatype_sens form%s\n', key, e2e_ifelse (isempty (said), 'no grad, no elec', ...
           strjoin (said, ', ')), [e2e_ifelse(isempty (theirs), ' (FieldTrip''s path cannot read it)', ', as FieldTrip''s own'), lacks]);
end

function check_ctf (key, F, through)
  % CTF coils and compensation: each compensation matrix a montage that
  % takes grade 0 data to its grade (as qel_read_raw's 'compensation'
  % does), the stored grade's applied to the weights and named current.
  hdr = qel_fieldtrip (F);
  g = hdr.grad;
  [~, rows] = ismember (g.label, hdr.label);
  meg = hdr.orig.chs(strcmp (hdr.chantype, 'megaxial'));
  grade = floor (meg(1).coil_type / 65536);
  names = {'', 'G1BR', 'G2BR', 'G3BR'};
  assert (isequal (g.balance.current, e2e_ifelse (grade == 0, {}, names(grade + 1))), '%s: balance.current', key);
  D0 = qel_read_raw (F, 'compensation', 0, 'stop', 200, 'picks', rows);
  D0 = D0.data;
  for k = 1:3
    M = g.balance.(names{k + 1});
    assert (isequal (M.labelold, g.label) && isequal (M.labelnew, g.label), '%s: %s labels', key, names{k + 1});
    Dk = qel_read_raw (F, 'compensation', k, 'stop', 200, 'picks', rows);
    Dk = Dk.data;
    err = max (abs (M.tra * D0 - Dk), [], 2) ./ max (max (abs (Dk), [], 2), 1e-30);
    assert (max (err) < 1e-10, '%s: montage %s is not grade %d (%g off)', key, names{k + 1}, k, max (err));
  end
  % Unbalanced, the weights are the coils' +1 and -1 (one or two a channel).
  if grade > 0
    raw = g.balance.(names{grade + 1}).tra \ g.tra;
  else
    raw = g.tra;
  end
  assert (all (abs (raw(:)) < 1e-9 | abs (abs (raw(:)) - 1) < 1e-9) && all (ismember (sum (abs (raw) > 0.5, 2), [1, 2])), ...
          '%s: unbalanced coil weights', key);
  assert (strcmp (g.type, 'ctf275') && strcmp (g.unit, 'm') && sum (strcmp (g.chantype, 'meggrad')) > 250, '%s: CTF grad', key);
  if ~through
    fprintf ('test_fieldtrip: %-9s CTF grad at grade %d, its %d compensation montages take the data between grades\n', ...
             key, grade, numel (fieldnames (g.balance)) - 1);
    return;
  end
  % FieldTrip's own path with a coil accuracy: at grade 0 the same grad
  % but for the compensation; at grade 3 only the references (the MEG
  % channels' coil types carry the grade, which its coil table lacks).
  evalc ('theirs = ft_read_header (F, ''headerformat'', ''neuromag_fif'', ''coilaccuracy'', 0);');
  t = theirs.grad;
  [in, at] = ismember (t.label, g.label);
  assert (all (in), '%s: channels of FieldTrip''s grad missing', key);
  for f = {'chanpos', 'chanori', 'chantype', 'chanunit'}
    assert (isequaln (t.(f{1}), g.(f{1})(at, :)), '%s: %s differs from FieldTrip''s coilaccuracy 0 path', key, f{1});
  end
  if grade == 0
    assert (isequaln (rmfield (g, 'balance'), rmfield (t, 'balance')), '%s: grad differs from FieldTrip''s coilaccuracy 0 path', key);
    note = 'equal to FieldTrip''s with coilaccuracy 0 but for the compensation montages it lacks';
  else
    assert (all (strncmp (t.chantype, 'ref', 3)), '%s: FieldTrip''s grade 3 grad', key);
    note = sprintf ('FieldTrip''s with coilaccuracy 0 has its %d references alone, equal', numel (t.label));
  end
  fprintf ('test_fieldtrip: %-9s CTF grad %s\n', key, note);
end

function check_convert (S, through)
  % qel_to_fieldtrip: our structures as FieldTrip's, values unchanged.
  raw = qel_read_raw (S.neuromag_file);
  data = qel_to_fieldtrip (raw);
  n = size (raw.data, 2);
  assert (isequal (data.trial, {S.neuromag_data}) && isequal (data.label, raw.ch_names(:)) ...
          && isequal (data.time, {(S.neuromag_first_samp + (0:n - 1)) / 1000}) ...
          && isequal (data.sampleinfo, [1, n]) && data.fsample == 1000, 'qel_to_fieldtrip of raw data');
  part = qel_to_fieldtrip (qel_read_raw (S.neuromag_file, 'start', 100, 'stop', 200, 'picks', [3 1]));
  assert (isequal (part.sampleinfo, [101, 200]) && isequal (part.trial{1}, S.neuromag_data([3 1], 101:200)) ...
          && isequal (part.time{1}, (S.neuromag_first_samp + (100:199)) / 1000), 'qel_to_fieldtrip of a part');
  ep = qel_read_epochs (S.epo_file, 'proj', false);
  de = qel_to_fieldtrip (ep);
  ns = numel (ep.times);
  ntr = size (ep.data, 3);
  assert (isequal ([de.trial{:}], S.epo_data) && numel (de.time) == ntr && isequal (de.time{end}, ep.times) ...
          && isequal (de.trialinfo, ep.events(:, 3)) && isequal (de.sampleinfo(end, :), [ntr - 1, ntr] * ns + [1, 0]) ...
          && isequal ([de.hdr.nTrials, de.hdr.nSamples, de.hdr.nSamplesPre], [ntr, ns, S.epo_pre]), 'qel_to_fieldtrip of epochs');
  evk = qel_read_evoked (S.ave_file, 'condition', 1, 'proj', false);
  tl = qel_to_fieldtrip (evk);
  assert (isequal (tl.avg, evk.data) && isequal (tl.time, evk.times) && strcmp (tl.dimord, 'chan_time') ...
          && isequal (tl.label, evk.info.ch_names(:)), 'qel_to_fieldtrip of an evoked set');
  e2e_expect_failure ('qel_core:badArgument', @() qel_to_fieldtrip (struct ('x', 1)), 'qel_to_fieldtrip (a struct)', {'qel_to_fieldtrip', 'X'});
  e2e_expect_failure ('qel_core:badArgument', @() qel_to_fieldtrip (qel_read_evoked (S.ave_file)), 'qel_to_fieldtrip (two sets)');
  if ~through
    fprintf ('test_fieldtrip: qel_to_fieldtrip of raw data, a part, epochs and an evoked set\n');
    return;
  end
  % FieldTrip takes them: its checks keep the values, its average is ours.
  evalc ('r = ft_datatype_raw (data); e = ft_datatype_raw (de); t = ft_datatype_timelock (tl);');
  assert (isequal (r.trial, data.trial) && isequal (r.time, data.time) && isequal (e.trial, de.trial) ...
          && isequal (e.trialinfo, de.trialinfo) && isequal (t.avg, tl.avg), 'ft_datatype_* changed the values');
  evalc ('avg = ft_timelockanalysis (struct (), de);');
  want = qel_average (ep);
  [~, rows] = ismember (want.info.ch_names, avg.label);
  scale = max (abs (want.data), [], 2);
  scale(scale == 0) = 1;
  assert (all (rows > 0) && max (max (abs (avg.avg(rows, :) - want.data) ./ scale)) < 1e-13 && max (abs (avg.time - ep.times)) < 1e-12, ...
          'ft_timelockanalysis of our epochs differs from qel_average');
  fprintf ('test_fieldtrip: qel_to_fieldtrip data FieldTrip takes; ft_timelockanalysis is qel_average\n');
end

function check_eeglab (S)
  % EEGLAB's dataset fields, their classes and shapes, as its documentation gives them.
  raw = qel_read_raw (S.neuromag_file);
  mne_events = [raw.first_samp + [10; 2000], [0; 0], [5; 7]];
  ep = qel_read_epochs (S.epo_file, 'proj', false);
  fields = {'setname', 'filename', 'filepath', 'subject', 'group', 'condition', 'session', 'comments', ...
            'nbchan', 'trials', 'pnts', 'srate', 'xmin', 'xmax', 'times', 'data', 'icaact', 'icawinv', ...
            'icasphere', 'icaweights', 'icachansind', 'chanlocs', 'urchanlocs', 'chaninfo', 'ref', ...
            'event', 'urevent', 'eventdescription', 'epoch', 'epochdescription', 'reject', 'stats', ...
            'specdata', 'specicaact', 'splinefile', 'icasplinefile', 'dipfit', 'history', 'saved', 'etc', 'datfile'};
  cases = {qel_to_eeglab(raw, mne_events), raw.data, 1; qel_to_eeglab(ep), ep.data, size(ep.data, 3)};
  for c = 1:size (cases, 1)
    EEG = cases{c, 1};
    want = cases{c, 2};
    assert (all (isfield (EEG, fields)), 'qel_to_eeglab: fields missing: %s', strjoin (fields(~isfield (EEG, fields)), ', '));
    [nb, pn, tr] = size (want);
    assert (isequal ([EEG.nbchan, EEG.pnts, EEG.trials], [nb, pn, cases{c, 3}]) && isequal (EEG.data, want) ...
            && isa (EEG.data, 'double') && EEG.srate == 1000, 'qel_to_eeglab: sizes and data');
    assert (isequal (size (EEG.times), [1, pn]) && abs (EEG.times(end) / 1000 - EEG.xmax) < 1e-12 ...
            && abs (EEG.times(1) / 1000 - EEG.xmin) < 1e-12, 'qel_to_eeglab: times');
    assert (numel (EEG.chanlocs) == nb && isequal ({EEG.chanlocs.labels}, reshape (raw.ch_names, 1, [])) ...
            && isequal ([EEG.chanlocs.urchan], 1:nb), 'qel_to_eeglab: chanlocs');
    assert (all (isfield (EEG.event, {'type', 'latency', 'duration', 'urevent'})) ...
            && isequal ([EEG.event.urevent], 1:numel (EEG.event)) && numel (EEG.urevent) == numel (EEG.event) ...
            && issorted ([EEG.event.latency]), 'qel_to_eeglab: events');
  end
  EEG = cases{1, 1};
  assert (abs (EEG.xmin - raw.first_samp / 1000) < 1e-12 && isempty (EEG.epoch), 'qel_to_eeglab: raw time base');
  lat = [EEG.event.latency];
  typ = {EEG.event.type};
  assert (isequal (lat(cellfun (@isnumeric, typ)), [11, 2001]) && isequal (sort (lat(cellfun (@ischar, typ))), S.neuromag_annot_sample(:)'), ...
          'qel_to_eeglab: raw event latencies');
  eeg = strcmp ({EEG.chanlocs.type}, 'eeg');
  assert (~isempty (EEG.chanlocs(eeg).X) && isempty (EEG.chanlocs(1).X), 'qel_to_eeglab: EEG positions only');
  EEG = cases{2, 1};
  ntr = size (ep.data, 3);
  assert (numel (EEG.epoch) == ntr && isequal ([EEG.event.epoch], 1:ntr) && isequal ({EEG.event.type}, texts (S.epo_values)) ...
          && isequal ([EEG.event.latency], (0:ntr - 1) * EEG.pnts + S.epo_pre + 1) && isequal ([EEG.epoch.event], 1:ntr), ...
          'qel_to_eeglab: epochs and their events');
  e2e_expect_failure ('qel_core:badArgument', @() qel_to_eeglab (qel_read_evoked (S.ave_file, 'condition', 1)), 'qel_to_eeglab (evoked)', {'qel_to_eeglab'});
  e2e_expect_failure ('qel_core:badArgument', @() qel_to_eeglab (raw, [1 2]), 'qel_to_eeglab (events 1 x 2)', {'events'});
  fprintf ('test_fieldtrip: qel_to_eeglab of raw data and epochs: EEGLAB''s fields, classes and shapes\n');
end

function check_one_proj (S, through)
  % A projector that spans every channel: a zero montage, the header and
  % data still read; FieldTrip's own montage is zero to rounding.
  F = S.oneproj_file;
  w = warning ('off', 'all');
  restore = onCleanup (@() warning (w));
  hdr = qel_fieldtrip (F);
  M = hdr.grad.balance.all_channels;
  assert (isequal (M.tra, 0) && isequal (M.labelold, {'MEG 0111'}), 'oneproj: montage');
  assert (isequal (qel_fieldtrip (F, hdr, 1, hdr.nSamples, 1), S.oneproj_data), 'oneproj: data differ from MNE');
  if through
    evalc ('theirs = ft_read_header (F, ''headerformat'', ''neuromag_fif'');');
    assert (abs (theirs.grad.balance.all_channels.tra) < 1e-12, 'oneproj: FieldTrip''s montage');
  end
  fprintf ('test_fieldtrip: oneproj   a projector over every channel: a zero montage%s\n', ...
           e2e_ifelse (through, ', as FieldTrip''s to rounding', ''));
end

function check_event_list (S, through)
  % A raw file's event list (its events block): by FieldTrip's rule for
  % the names, samples from the first sample; FieldTrip's own path loses
  % the list when a code has no name (it indexes the names by the code).
  F = S.evlist_file;
  ev = qel_fieldtrip (F, qel_fieldtrip (F));
  list = S.evlist_events;
  assert (isequal (texts (S.evlist_names), {'cue', 'resp_left'}) && isequal (S.evlist_codes(:)', [1, 2]), 'evlist: MNE''s names');
  %        code  type       value
  want = {1,    'cue',     1; ...
          2,    'resp',    'left'; ...
          5,    'trigger', 5};
  for r = 1:size (list, 1)
    w = want(cell2mat (want(:, 1)) == list(r, 3), :);
    s = list(r, 1) - S.evlist_first_samp + 1;
    hit = ev(strcmp ({ev.type}, w{2}) & [ev.sample] == s);
    assert (numel (hit) == 1 && isequal (hit.value, w{3}), 'evlist: event %d (code %d at sample %d) not found once', r, list(r, 3), s);
  end
  if ~through
    fprintf ('test_fieldtrip: evlist    the event list of a raw file as events, by name\n');
    return;
  end
  evalc (['theirs = ft_read_event (F, ''eventformat'', ''neuromag_fif'', ''headerformat'', ', ...
          '''neuromag_fif'', ''dataformat'', ''neuromag_fif'');']);
  assert (~any (ismember ({theirs.type}, {'cue', 'resp', 'trigger'})), 'evlist: FieldTrip''s path read the list');
  fprintf ('test_fieldtrip: evlist    FieldTrip''s path reads none of the list (a code without a name)\n');
end

function check_peer_events (F)
  % Triggers as FieldTrip's own path finds them; annotations it reads none of.
  ours = qel_fieldtrip (F, qel_fieldtrip (F));
  evalc (['theirs = ft_read_event (F, ''eventformat'', ''neuromag_fif'', ''headerformat'', ', ...
          '''neuromag_fif'', ''dataformat'', ''neuromag_fif'');']);
  trig = ~cellfun (@isempty, {ours.value});
  mine = ours(trig);
  key = @(E) sortrows ([cellfun(@(t) sum(double(t) .* (1:numel(t))), {E.type})', [E.sample]', [E.value]']);
  a = key (mine);
  b = key (theirs);
  % STI101 beyond 15 bits with STI016 set: FieldTrip saturates at 32767.
  assert (isequal (size (a), size (b)) && isequal (a(:, 1:2), b(:, 1:2)), 'trigger events differ from FieldTrip''s path');
  big = a(:, 3) ~= b(:, 3);
  assert (any (big) && all (b(big, 3) == 32767 & a(big, 3) > 32767), 'trigger values differ from FieldTrip''s path');
  assert (any (strcmp ({mine.type}, 'Trigger')) && any (strcmp ({mine.type}, 'STI101')), 'no combined or digital events');
  assert (~any (ismember ({theirs.type}, {'BAD_x', 'blink', 'cue'})) && sum (~trig) == 3, 'annotations');
  fprintf ('test_fieldtrip: %d trigger events as FieldTrip''s path finds them (%d beyond 15 bits), 3 annotations it misses\n', ...
           numel (mine), sum (big));
end
