function test_events ()
%TEST_EVENTS  qel_find_events, qel_read_events, picks by type and tmin/tmax
%  of qel_read_raw against what MNE-Python 1.3 gives on the same files
%  (tests/mne/make_events_fixtures.py): every option, several stim
%  channels, split and skipped recordings, one-channel files, files cut
%  short, and the errors.
  d = e2e_events_fixture_dir ();
  C = jsondecode (fileread (fullfile (d, 'cases.json')));
  fname = @(f) ifelse_abs (f, d);
  real_seen = false;

  % ---- find_events, case by case
  for k = 1:numel (C.find)
    c = C.find(k);
    if iscell (C.find)
      c = C.find{k};
    end
    f = fname (c.file);
    real_seen = real_seen || c.file(1) == '/';
    args = as_cell (c.args);
    what = sprintf ('find %s %s', c.file, args_text (args));
    lastwarn ('');
    if ~isempty (c.error)
      id = error_id_find (c.error);
      e2e_expect_failure (id, @() quiet (@() qel_find_events (f, args{:})), what);
      continue;
    end
    if isfield (c, 'cut') && ~isempty (c.cut)
      [got, said] = with_warning (@() qel_find_events (f, args{:}));
      assert (strcmp (said, 'qel_core:truncated'), '%s: no truncated warning (%s)', what, said);
    else
      [got, said] = with_warning (@() qel_find_events (f, args{:}));
      assert (c.warn == ~isempty (said), '%s: MNE warned %d, we said ''%s''', what, c.warn, said);
    end
    want = reshape (double (c.events), [], 3);
    assert (isa (got, 'double') && isequal (size (got), size (want)), ...
            '%s: %s %s, MNE %d x 3', what, class (got), mat2str (size (got)), size (want, 1));
    assert (isequal (got, want), '%s: events differ from MNE''s (first row %d)', what, ...
            find (any (got ~= want, 2), 1));
  end
  fprintf ('test_events: %d find_events cases agree with MNE\n', numel (C.find));

  % The same recording by name and as bytes.
  f = fullfile (d, 'ev_kinds.fif');
  assert (isequal (qel_find_events (f, 'output', 'step'), ...
                   qel_find_events (read_bytes (f), 'output', 'step')), 'find by bytes');

  % ---- picks, as get_data takes them
  for k = 1:numel (C.picks)
    c = C.picks(k);
    f = fname (c.file);
    p = c.picks;
    what = sprintf ('picks %s %s', c.file, args_text (as_cell (p)));
    if ~isempty (c.error)
      e2e_expect_failure ({'qel_core:badArgument', 'qel_core:badChannel'}, ...
                    @() qel_read_raw (f, 'picks', p, 'stop', 1), what);
      continue;
    end
    [raw, said] = with_warning (@() qel_read_raw (f, 'picks', p, 'stop', 1));
    assert (c.warn == strcmp (said, 'qel_core:missingChannel'), '%s: warning ''%s''', what, said);
    names = raw.info.ch_names;
    got = cellfun (@(n) find (strcmp (names, n), 1), raw.ch_names);
    assert (isequal (got(:), double (c.idx(:))), '%s: %s, MNE %s', what, mat2str (got), mat2str (c.idx(:)'));
  end
  fprintf ('test_events: %d picks agree with MNE\n', numel (C.picks));

  % Indices, masks and names give the rows in the order asked for.
  f = fullfile (d, 'ev_kinds.fif');
  all_raw = qel_read_raw (f, 'stop', 4);
  n = numel (all_raw.ch_names);
  mask = false (1, n);
  mask([2, 5, 12]) = true;
  r = qel_read_raw (f, 'stop', 4, 'picks', mask);
  assert (isequal (r.data, all_raw.data([2, 5, 12], :)), 'mask picks');
  r = qel_read_raw (f, 'stop', 4, 'picks', [12, 2, 12]);
  assert (isequal (r.data, all_raw.data([12, 2, 12], :)), 'index picks with repeats');
  bad_picks = {mask(1:end - 1), false(1, n), {'MEG 0111', 3}, {'mag'; 2}, ['ab'; 'cd'], struct()};
  for j = 1:numel (bad_picks)
    e2e_expect_failure ('qel_core:badArgument', @() qel_read_raw (f, 'picks', bad_picks{j}), sprintf ('bad picks %d', j));
  end

  % ---- tmin / tmax, as get_data takes them
  T = load (fullfile (d, 'times.mat'));
  for k = 1:numel (C.times)
    c = C.times(k);
    args = as_cell (c.args);
    what = sprintf ('times %s', args_text (args));
    f = fname (c.file);
    if ~isempty (c.error)
      e2e_expect_failure ('qel_core:badArgument', @() qel_read_raw (f, args{:}), what);
      continue;
    end
    raw = qel_read_raw (f, args{:});
    want = T.([c.key, '_data']);
    assert (isequal (size (raw.data), size (want)) && isequal (raw.data, want), '%s: data', what);
    assert (isequal (raw.times, T.([c.key, '_times'])), '%s: times', what);
    assert (raw.first_samp == 2500, '%s: first_samp %g', what, raw.first_samp);
  end
  fprintf ('test_events: %d tmin/tmax reads agree with MNE\n', numel (C.times));

  % stop Inf reads to the end; option words in any case; an option twice.
  r1 = qel_read_raw (f, 'start', 1490, 'stop', Inf, 'precision', 'SINGLE');
  r2 = qel_read_raw (f, 'start', 1490);
  assert (isa (r1.data, 'single') && isequal (r1.data, single (r2.data)), 'stop Inf, SINGLE');
  try
    qel_read_raw (f, 'start', 5000);
    error ('test:noError', 'start past the end: no error');
  catch err
    assert (strcmp (err.identifier, 'qel_core:badArgument') && ~isempty (strfind (err.message, 'first_samp 2500')), ...
            'start past the end: %s', err.message);
  end
  opt_errors = {
    @() qel_read_raw (f, 'start', 1, 'START', 2)
    @() qel_read_raw (f, 'tmin', NaN)
    @() qel_read_raw (f, 'tmax', 'x')
    @() qel_read_raw (f, 'stop', -Inf)
    @() qel_find_events (f, 'output', 'onsets')
    @() qel_find_events (f, 'consecutive', 'yes')
    @() qel_find_events (f, 'consecutive', 2)
    @() qel_find_events (f, 'mask', 1.5)
    @() qel_find_events (f, 'mask', 2^64)
    @() qel_find_events (f, 'mask_type', 'or')
    @() qel_find_events (f, 'min_duration', NaN)
    @() qel_find_events (f, 'stim_channel', 14)
    @() qel_find_events (f, 'uint_cast', 'yes')
    @() qel_find_events (f, 'output', 'step', 'Output', 'onset')
    @() qel_find_events ()
    @() qel_read_events ()
    @() qel_read_events (fullfile (d, 'ev_plain-eve.fif'), 'include', 'x')
    @() qel_read_events (fullfile (d, 'ev_plain-eve.fif'), 'mask_type', 'nand')
    @() qel_read_events (fullfile (d, 'ev_plain-eve.fif'), 'include', 1, 'include', 2)
  };
  for j = 1:numel (opt_errors)
    e2e_expect_failure ('qel_core:badArgument', opt_errors{j}, sprintf ('option error %d', j));
  end
  % A word option refused: every value it takes, and the one given.
  words = {
    @() qel_find_events (f, 'consecutive', 'yes'),   {'''increasing''', 'true', 'false', '''yes'''}
    @() qel_find_events (f, 'consecutive', 2),       {'''increasing''', 'true', 'false', ' 2'}
    @() qel_find_events (f, 'output', 'onsets'),     {'''onset''', '''offset''', '''step''', '''onsets'''}
    @() qel_read_events (fullfile (d, 'ev_plain-eve.fif'), 'mask_type', 'nand'), {'''and''', '''not_and''', '''nand'''}
    @() qel_read_raw (f, 'precision', {'single'}),   {'''double''', '''single''', '1x1 cell'}
  };
  for j = 1:size (words, 1)
    e2e_expect_failure ('qel_core:badArgument', words{j, 1}, sprintf ('word option %d', j), words{j, 2});
  end
  assert (isequal (qel_find_events (f, 'OUTPUT', 'STEP', 'consecutive', 'Increasing'), ...
                   qel_find_events (f, 'output', 'step')), 'option words in any case');
  try
    qel_find_events (fullfile (d, 'ev_kinds.fif'), 'stim_channel', 'STI 999');
  catch err
    assert (strcmp (err.identifier, 'qel_core:noStimChannel') && ~isempty (strfind (err.message, 'STI 014, STI 001')), ...
            'missing stim channel: %s', err.message);
  end

  % ---- read_events
  for k = 1:numel (C.read)
    c = C.read(k);
    f = fname (c.file);
    args = as_cell (c.args);
    what = sprintf ('read %s %s', c.file, args_text (args));
    if strcmp (c.file, 'ev_comm-eve.fif')
      continue;       % MNE-Python 1.3 fails on event comments; see below
    end
    if ~isempty (c.error)
      e2e_expect_failure ({'qel_core:noEvents', 'qel_core:badFile'}, @() quiet (@() qel_read_events (f, args{:})), what);
      continue;
    end
    [got, said] = with_warning (@() qel_read_events (f, args{:}));
    assert (c.warn == ~isempty (said), '%s: MNE warned %d, we said ''%s''', what, c.warn, said);
    want = reshape (double (c.events), [], 3);
    assert (isa (got, 'double') && isequal (got, want), '%s: events differ', what);
    if isempty (c.event_id)
      e2e_expect_failure ('qel_core:noEventId', @() quiet (@() two_out (f, args)), [what, ' event_id']);
    else
      [~, ids] = quiet (@() two_out (f, args));
      want_ids = as_cell (c.event_id);
      assert (size (ids, 1) == numel (want_ids) && size (ids, 2) == 2, '%s: %d event names, MNE %d', what, numel (ids), numel (want_ids));
      for j = 1:size (ids, 1)
        w = as_cell (want_ids{j});
        assert (strcmp (ids{j, 1}, w{1}) && ids{j, 2} == w{2}, '%s: event name %d', what, j);
      end
    end
  end
  fprintf ('test_events: %d read_events cases agree with MNE\n', numel (C.read));

  % Event comments: the names of the events, one per event.
  [ev, ids] = qel_read_events (fullfile (d, 'ev_comm-eve.fif'));
  assert (isequal (ev, [100, 0, 1; 250, 0, 2; 300, 2, 0]), 'comments: events');
  assert (isequal (ids(:, 1)', {'first', 'second one', 'third'}) && isequal ([ids{:, 2}], [1, 2, 0]), 'comments: names');

  % A FIFF event file by bytes; cut inside the list and after it.
  f = fullfile (d, 'ev_desc-eve.fif');
  B = read_bytes (f);
  [e1, i1] = qel_read_events (f);
  [e2, i2] = qel_read_events (B);
  assert (isequal (e1, e2) && isequal (i1, i2), 'event file by bytes');
  T = qel_tags (B);
  list = find (T.kind == 3561);
  desc = find (T.kind == 206);
  [ev, said] = with_warning (@() qel_read_events (B(1:T.pos(desc) + 20)));
  assert (isequal (ev, e1) && strcmp (said, 'qel_core:truncated'), 'cut in the names: %s', said);
  e2e_expect_failure ('qel_core:noEvents', @() quiet (@() qel_read_events (B(1:T.pos(list) + 30))), 'cut in the list');
  e2e_expect_failure ('qel_core:notFiff', @() qel_read_events (B(1:10)), 'ten bytes');
  e2e_expect_failure ('qel_core:noEvents', @() qel_read_events (read_bytes (fullfile (d, 'ev_one.fif'))), 'a recording');
  e2e_expect_failure ('qel_core:noMeasurement', @() qel_find_events (f), 'find in an event file');
  e2e_expect_failure ('qel_core:fileOpen', @() qel_read_events (fullfile (d, 'absent-eve.txt')), 'absent text file');

  % A recording cut inside its buffers, at every tenth byte of its last part:
  % complete buffers with a warning, never an Octave error.
  B = read_bytes (fullfile (d, 'ev_one.fif'));
  T = qel_tags (B);
  bufs = T.pos(T.kind == 300);
  for cut = bufs(end - 1) + 16:10:numel (B) - 1
    try
      [~, said] = with_warning (@() qel_find_events (B(1:cut), 'shortest_event', 1));
      assert (strcmp (said, 'qel_core:truncated'), 'cut at %d: warning ''%s''', cut, said);
    catch err
      assert (strncmp (err.identifier, 'qel_core:', 9), 'cut at %d: %s', cut, err.message);
    end
  end

  % Damaged recordings: bytes of the headers and the info overwritten at
  % random give events or a qel_core: error, never an Octave error.
  B = read_bytes (fullfile (d, 'ev_one.fif'));
  T = qel_tags (B);
  head = T.pos(find (T.kind == 300, 1)) + 16;
  state = rand ('state');
  rand ('state', 11);
  for j = 1:150
    D = B;
    at = 1 + floor (rand (1, 1 + mod (j, 4)) * head);
    D(at) = uint8 (floor (rand (size (at)) * 256));
    try
      with_warning (@() qel_find_events (D, 'shortest_event', 1));
    catch err
      assert (strncmp (err.identifier, 'qel_core:', 9), 'damaged at %s: %s (%s)', mat2str (at - 1), ...
              err.message, err.identifier);
    end
  end
  rand ('state', state);

  % An event file cut at every byte, and a text file that is not numbers.
  % A cut right after the block's end tag leaves a whole file.
  B = read_bytes (fullfile (d, 'ev_desc-eve.fif'));
  T = qel_tags (B);
  whole = T.pos(find (T.kind == 105, 1, 'last')) + 16 + T.size(find (T.kind == 105, 1, 'last'));
  for cut = 0:numel (B) - 1
    try
      [ev, said] = with_warning (@() qel_read_events (B(1:cut)));
      assert (isequal (ev, e1) && (strcmp (said, 'qel_core:truncated') || cut == whole), ...
              'event file cut at %d: warning ''%s''', cut, said);
    catch err
      assert (strncmp (err.identifier, 'qel_core:', 9), 'event file cut at %d: %s', cut, err.message);
    end
  end
  tmp = [tempname(), '-eve.txt'];
  fid = fopen (tmp, 'w');
  fwrite (fid, uint8 ([49, 32, 50, 32, 51, 10, 0, 255, 32, 120, 32, 51, 10]));
  fclose (fid);
  e2e_expect_failure ('qel_core:badFile', @() qel_read_events (tmp), 'binary text file');
  delete (tmp);

  % An event list that is not triples (of 32- or 16-bit values), in an
  % event file and in an epochs file: qel_core:badFile (MNE-Python's
  % reshape refuses it); the whole list still reads.
  lists = {
    fullfile(d, 'ev_plain-eve.fif'),  @qel_read_events, 4
    fullfile(d, 'ev_ushort-eve.fif'), @qel_read_events, 2
    fullfile(e2e_epochs_fixture_dir(), 'epo_float-epo.fif'), @qel_read_epochs, 4
  };
  for j = 1:size (lists, 1)
    [f, fn, w] = lists{j, :};
    B = read_bytes (f);
    for drop = 0:2
      S = shorter_tag (B, 3561, drop * w);
      what = sprintf ('%s, its event list %d values short', f, drop);
      if drop == 0
        quiet (@() fn (S));
      else
        e2e_expect_failure ('qel_core:badFile', @() quiet (@() fn (S)), what, {'event list', 'not triples'});
      end
    end
  end

  % A channel of a kind MNE-Python has no type for: picks by type fail as
  % there, names and 'all' still work.
  B = read_bytes (fullfile (d, 'ev_kinds.fif'));
  T = qel_tags (B);
  rec = T.pos(T.kind == 203);
  B(rec(5) + 16 + 8 + (1:4)) = typecast (swapbytes (int32 (9999)), 'uint8');
  e2e_expect_failure ('qel_core:badChannel', @() qel_read_raw (B, 'picks', 'eeg', 'stop', 1), 'unknown kind, by type');
  r = qel_read_raw (B, 'picks', {'MEG 0131', 'STI 014'}, 'stop', 1);
  assert (isequal (r.ch_names, {'MEG 0131', 'STI 014'}), 'unknown kind, by name');
  assert (numel (qel_read_raw (B, 'picks', 'all', 'stop', 1).ch_names) == numel (T.pos(T.kind == 203)), 'unknown kind, all');

  if real_seen
    fprintf ('test_events: the recordings of ../shared/fiff-samples were read\n');
  else
    e2e_skip ('test_events', 'the real recordings (../shared/fiff-samples is absent)');
  end
  fprintf ('test_events: all cases pass\n');
end

function f = ifelse_abs (f, d)
  if f(1) ~= '/'
    f = fullfile (d, f);
  end
end

function c = as_cell (x)
  if iscell (x)
    c = reshape (x, 1, []);
  elseif isempty (x)
    c = {};
  elseif ischar (x)
    c = {x};
  else
    c = num2cell (reshape (x, 1, []));
  end
end

function s = args_text (args)
  s = '';
  for j = 1:numel (args)
    a = args{j};
    if ischar (a)
      s = [s, ' ''', a, ''''];
    elseif iscell (a)
      s = [s, ' {', strjoin(a, ','), '}'];
    else
      s = [s, ' ', mat2str(a)];
    end
  end
end

function id = error_id_find (msg)
  if ~isempty (strfind (msg, 'shortest_event'))
    id = 'qel_core:shortEvent';
  elseif ~isempty (strfind (msg, 'stim channel'))
    id = 'qel_core:noStimChannel';
  else
    id = 'qel_core:';
  end
end

function B = shorter_tag (B, kind, n)
  % The first tag of that kind with the last n bytes of its data left out:
  % its size says so, and the tags after it (next fields 0) move up.
  T = qel_tags (B);
  i = find (T.kind == kind, 1);
  stop = T.pos(i) + 16 + T.size(i);
  B = [B(1:stop - n), B(stop + 1:end)];
  B(T.pos(i) + 8 + (1:4)) = e2e_be (int32 (T.size(i) - n));
end

function varargout = quiet (fn)
  s = warning ('off', 'all');
  restore = onCleanup (@() warning (s));
  [varargout{1:max (1, nargout)}] = fn ();
end

function [out, said] = with_warning (fn)
  % The identifier of the last warning fn gives ('' for none), its text
  % kept off the screen.
  lastwarn ('');
  out = [];
  evalc ('out = fn ();');
  [~, said] = lastwarn ();
end

function [ev, ids] = two_out (f, args)
  [ev, ids] = qel_read_events (f, args{:});
end

function B = read_bytes (f)
  fid = fopen (f, 'r');
  B = fread (fid, Inf, '*uint8')';
  fclose (fid);
end
