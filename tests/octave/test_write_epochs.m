function test_write_epochs ()
%TEST_WRITE_EPOCHS  qel_write_epochs: epochs files as MNE-Python's Epochs.save writes them.
%  tests/mne/make_epochs_write_fixtures.py cuts epochs from RawArrays
%  (several conditions, drops by rejection and by annotation, baselines,
%  one channel, one epoch, one time point, long names, split sets, .gz)
%  and saves them; we cut the same epochs from the same raw files with
%  qel_epochs and write them, and write again what qel_read_epochs reads
%  of MNE-Python's files (complex sets among them): every part equal byte
%  for byte but for the machine ids, with nothing added by hand: the
%  thresholds, the window, the raw's rate and the annotations come from
%  qel_epochs and qel_read_epochs, and are compared (class, shape, value)
%  with what mne.Epochs and read_epochs kept.  A real recording's epochs
%  (when the samples folder is there) are compared whole too.  Our
%  files read back the same in qel_read_epochs, and in MNE-Python
%  (tests/mne/check_written_epochs.py).  Then the bad calls.
  d = e2e_generated_dir ('make_epochs_write_fixtures.py', 'epochs_write_fixtures', 'manifest.json');
  cases = jsondecode (fileread (fullfile (d, 'manifest.json')));
  if ~iscell (cases)
    cases = num2cell (cases);
  end
  out = tempname ();
  mkdir (out);
  cleanup = onCleanup (@() confirm_rmdir (out));
  mkdir (fullfile (out, 'cut'));
  mkdir (fullfile (out, 'again'));
  pairs = {};
  nreal = 0;
  for j = 1:numel (cases)
    c = cases{j};
    theirs = fullfile (d, c.epo);
    opts = save_options (c);
    ref = qel_read_epochs (theirs, 'proj', false);
    check_kept ([c.name, ' read'], ref, c.kept_read);
    roads = {'again'};
    if ~isempty (c.raw)
      roads = {'cut', 'again'};
    end
    for r = roads
      ours = fullfile (out, r{1}, c.epo);
      if strcmp (r{1}, 'cut')
        ep = cut (c, d);
        check_kept ([c.name, ' cut'], ep, c.kept);
      else
        ep = ref;
      end
      qel_write_epochs (ours, ep, opts{:});
      compare_parts (c, fullfile (out, r{1}), d);
      back = qel_read_epochs (ours, 'proj', false);
      % The file id is new, and its machine is MNE-Python's in its file.
      back.info.file_id = ref.info.file_id;
      assert (isequaln (back, ref), '%s (%s): qel_read_epochs reads ours otherwise than MNE-Python''s', c.name, r{1});
      pairs{end + 1} = {[c.name, ' ', r{1}], ours, theirs, c.real};
    end
    nreal = nreal + c.real;
    fprintf ('test_write_epochs: %-20s %d part(s) as Epochs.save writes them (%s)\n', c.name, ...
             numel (c.parts), strjoin (roads, ', '));
  end
  if nreal == 0
    e2e_skip ('test_write_epochs', 'the real recording (no samples folder when the fixtures were made)');
  end
  fid = fopen (fullfile (out, 'pairs.json'), 'w');
  fwrite (fid, jsonencode (pairs), 'char');
  fclose (fid);
  script = fullfile (e2e_dirs (), 'tests', 'mne', 'check_written_epochs.py');
  [status, text] = system (sprintf ('/usr/bin/python3 "%s" "%s" 2>&1', script, out));
  assert (status == 0, 'MNE-Python disagrees:\n%s', text);
  refused_picks (cases, d);
  damaged_params (d);
  bad_calls (out, cases, d);
  fprintf ('test_write_epochs: %d sets written as MNE-Python writes them, read back alike by it and by us\n', ...
           size (pairs, 2));
end

function ep = cut (c, d)
  % qel_epochs with the arguments mne.Epochs was given (its int thresholds
  % as int64).
  raw = raw_of (c, d);
  ids = cell (0, 2);
  for k = 1:numel (c.event_id)
    ids(k, :) = pair (c.event_id, k);
  end
  bl = [];
  if ~isempty (c.baseline)
    bl = e2e_baseline_arg (reshape (c.baseline, 1, 2));
  end
  args = {'event_id', ids, 'baseline', bl, 'reject_by_annotation', logical(c.reject_by_annotation), 'proj', false};
  for key = {'reject', 'flat'}
    if ~isempty (c.(key{1}))
      args(end + 1:end + 2) = {key{1}, thresholds(c.kept.(key{1}))};
    end
  end
  for key = {'reject_tmin', 'reject_tmax', 'picks'}
    if ~isempty (c.(key{1}))
      args(end + 1:end + 2) = {key{1}, c.(key{1})};
    end
  end
  if c.decim ~= 1
    args(end + 1:end + 2) = {'decim', c.decim};
  end
  quiet = warning ('off', 'qel_core:aliasing');     % MNE-Python's warns of it too
  restore = onCleanup (@() warning (quiet));
  ep = qel_epochs (raw, reshape (c.events, [], 3), c.tmin, c.tmax, args{:});
end

function raw = raw_of (c, d)
  raw = c.raw;
  if ~c.real
    raw = fullfile (d, raw);
  end
end

function s = thresholds (list)
  % [type, value, Python type] rows as a struct in their order, an int as int64.
  s = struct ();
  for k = 1:numel (list)
    p = pair (list, k);
    s.(p{1}) = p{2};
    if strcmp (p{3}, 'int')
      s.(p{1}) = int64 (p{2});
    end
  end
end

function check_kept (what, ep, K)
  % What MNE-Python kept beside the epochs, by class, shape and value.
  for key = {'reject', 'flat'}
    got = ep.(key{1});
    if isempty (K.(key{1}))
      assert (isa (got, 'double') && isequal (size (got), [0, 0]), '%s: %s is %s, MNE''s None', what, key{1}, class (got));
      continue;
    end
    want = thresholds (K.(key{1}));
    assert (isstruct (got) && isscalar (got) && isequal (fieldnames (got), fieldnames (want)), ...
            '%s: %s has the types %s, MNE''s %s', what, key{1}, strjoin (fieldnames (got)', ','), ...
            strjoin (fieldnames (want)', ','));
    for f = fieldnames (want)'
      a = got.(f{1});
      b = want.(f{1});
      assert (strcmp (class (a), class (b)) && isscalar (a) && a == b, '%s: %s.%s is %s %s, MNE''s %s %s', ...
              what, key{1}, f{1}, class (a), num2str (a), class (b), num2str (b));
    end
  end
  for key = {'reject_tmin', 'tmin_type'; 'reject_tmax', 'tmax_type'}'
    got = ep.(key{1});
    b = K.(key{1});
    cls = e2e_ifelse (strcmp (K.(key{2}), 'int'), 'int64', 'double');
    if isempty (b)
      assert (isa (got, 'double') && isequal (size (got), [0, 0]), '%s: %s is %s, MNE''s None', what, key{1}, mat2str (got));
    else
      assert (isa (got, cls) && isscalar (got) && got == b, '%s: %s is %s %s, MNE''s %s %.17g', what, key{1}, ...
              class (got), num2str (got, 17), K.(key{2}), b);
    end
  end
  assert (isa (ep.raw_sfreq, 'double') && isscalar (ep.raw_sfreq) && ep.raw_sfreq == K.raw_sfreq, ...
          '%s: raw_sfreq %s, MNE''s %g', what, mat2str (ep.raw_sfreq), K.raw_sfreq);
  A = ep.annotations;
  assert (isstruct (A) && isequal (fieldnames (A)', {'onset', 'duration', 'description', 'ch_names', 'orig_time'}), ...
          '%s: annotations are not as qel_read_annotations gives them', what);
  W = K.annotations;
  if isempty (W)                                 % read_epochs: none without a block
    W = struct ('onset', [], 'duration', [], 'description', {{}}, 'ch_names', {{}}, 'orig_time', []);
  end
  n = numel (W.onset);
  assert (isequal (size (A.onset), [1, n]) && isequal (size (A.duration), [1, n]) && isa (A.onset, 'double') ...
          && isequal (A.onset, reshape (W.onset, 1, [])) && isequal (A.duration, reshape (W.duration, 1, [])), ...
          '%s: annotation onsets %s and durations %s, MNE''s %s and %s', what, mat2str (A.onset), ...
          mat2str (A.duration), mat2str (W.onset), mat2str (W.duration));
  assert (isequal (A.description, e2e_cellrow (W.description)), '%s: annotation descriptions {%s}, MNE''s {%s}', ...
          what, strjoin (A.description, ', '), strjoin (e2e_cellrow (W.description), ', '));
  joined = cellfun (@(c) strjoin (c, '|'), A.ch_names, 'UniformOutput', false);
  assert (iscell (A.ch_names) && isequal (size (A.ch_names), [1, n]) && isequal (joined, e2e_cellrow (W.ch_names)), ...
          '%s: annotation channels {%s}, MNE''s {%s}', what, strjoin (joined, '; '), strjoin (e2e_cellrow (W.ch_names), '; '));
  assert (isequal (A.orig_time, e2e_emptyrow (reshape (W.orig_time, 1, []))), '%s: annotations'' orig_time %s, MNE''s %s', ...
          what, mat2str (A.orig_time), mat2str (W.orig_time));
end

function damaged_params (d)
  % The stored rejection parameters, changed in place (same length): read
  % as json.loads and BaseEpochs take them, or refused as a bad file.
  B = e2e_read_bytes (fullfile (d, 'decim-epo.fif'));
  json = '{"reject": {"eog": 1.0, "eeg": 0.001}, "flat": {"eeg": 0}, "reject_tmin": -0.1, "reject_tmax": 0.3}';
  at = strfind (char (B(:)'), json);
  assert (isscalar (at), 'decim-epo.fif: its rejection parameters are not where expected');
  edits = {
    '"eeg": 0}',        '"eeg":-1}',          'qel_core:badFile'   % a threshold below 0
    '"reject_tmin"',    '"reject_tmix"',      'qel_core:badFile'   % a key epochs do not take
    '{"reject"',        '["reject"',          'qel_core:badFile'   % not an object
    '"eeg": 0}',        '"eeg": "}',          'qel_core:badFile'   % a string not closed
    '0.3}',             '0.3,',               'qel_core:badFile'   % an object not closed
    '"eog": 1.0',       '"eog": nul',         'qel_core:badFile'   % no value
    '"flat": {"eeg": 0}', '"flat":       null', ''                  % null: none
    '"reject_tmax": 0.3', '"reject_tmax": 3e0', ''                 % an exponent: a float
    '"eeg": 0}',        '"eeg": 7}',          ''                   % an int stays one
  };
  for k = 1:size (edits, 1)
    text = strrep (json, edits{k, 1}, edits{k, 2});
    assert (numel (text) == numel (json) && ~strcmp (text, json), 'edit %d changes the length', k);
    C = B;
    C(at:at + numel (json) - 1) = uint8 (text);
    if isempty (edits{k, 3})
      ep = qel_read_epochs (C, 'proj', false);
      switch k
        case 7
          assert (isempty (ep.flat) && isstruct (ep.reject), 'edit %d: flat %s', k, class (ep.flat));
        case 8
          assert (isa (ep.reject_tmax, 'double') && ep.reject_tmax == 3, 'edit %d: reject_tmax', k);
        case 9
          assert (isa (ep.flat.eeg, 'int64') && ep.flat.eeg == 7, 'edit %d: flat.eeg %s', k, class (ep.flat.eeg));
      end
    else
      e2e_expect_failure (edits{k, 3}, @() qel_read_epochs (C), sprintf ('rejection parameters, edit %d', k));
    end
  end
end

function refused_picks (cases, d)
  % Picks that leave out a channel an annotation names: mne.Epochs refuses
  % them (the fixture makes sure), and so do we.
  c = cases{strcmp (cellfun (@(x) x.name, cases, 'UniformOutput', false), 'annot_channels')};
  e2e_expect_failure ('qel_core:badArgument', @() qel_epochs (raw_of (c, d), reshape (c.events, [], 3), c.tmin, ...
                      c.tmax, 'event_id', {'a', 1}, 'picks', {'EEG 001', 'EOG 061'}), 'picks without EEG 002');
end

function p = pair (list, k)
  % A [name, value] pair of the manifest, however jsondecode shaped it.
  if iscell (list)
    p = list{k};
    if ~iscell (p)
      p = num2cell (p);
    end
  else
    p = list(k, :);
  end
  p = reshape (p, 1, []);
end

function opts = save_options (c)
  opts = {};
  if ~isempty (c.save)
    for f = fieldnames (c.save)'
      opts(end + 1:end + 2) = {f{1}, c.save.(f{1})};
    end
  end
end

function compare_parts (c, mine, d)
  % Every part of MNE-Python's set has ours beside it, and no other.
  parts = cellstr (c.parts);
  here = dir (mine);
  names = {here.name};
  for k = 1:numel (parts)
    assert (any (strcmp (names, parts{k})), '%s: no part %s written', c.name, parts{k});
    a = fiff_bytes (fullfile (mine, parts{k}));
    b = fiff_bytes (fullfile (d, parts{k}));
    at = find (a(1:min (end, numel (b))) ~= b(1:min (end, numel (a))), 1);
    assert (isempty (at) && numel (a) == numel (b), '%s: %s differs from MNE-Python''s at byte %d (%d and %d bytes)', ...
            c.name, parts{k}, at, numel (a), numel (b));
  end
end

function B = fiff_bytes (f)
  % The file's bytes (decompressed), the machine of every id zeroed.
  if numel (f) > 3 && strcmp (f(end - 2:end), '.gz')
    t = tempname ();
    [status, text] = system (sprintf ('gzip -dc "%s" > "%s"', f, t));
    assert (status == 0, 'cannot decompress %s: %s', f, text);
    B = e2e_read_bytes (t);
    delete (t);
  else
    B = e2e_read_bytes (f);
  end
  pos = 0;
  while pos + 16 <= numel (B)
    h = double (swapbytes (typecast (B(pos + (1:16)), 'int32')));
    if any (h(1) == [100, 103])
      B(pos + 16 + (5:12)) = 0;
    end
    pos = pos + 16 + h(3);
  end
end

function bad_calls (out, cases, d)
  % Refused before any file is made; an existing target is kept.
  c = cases{1};
  good = qel_read_epochs (fullfile (d, c.epo), 'proj', false);
  bad = @(field, value) setfield (good, field, value);
  data4 = good.data;
  data4(:, :, :, 2) = data4;
  squeezed = good;
  squeezed.data = good.data(:, 1:end - 1, :);
  none = good;
  none.data = good.data(:, :, []);
  none.events = zeros (0, 3);
  none.selection = zeros (1, 0);
  none.drop_log(good.selection) = {{'USER'}};
  marked = good.drop_log;
  marked{good.selection(1)} = {'USER'};
  f = fullfile (out, 'bad-epo.fif');
  calls = {
    {f, bad('data', data4)},                              'qel_core:badArgument'
    {f, bad('data', good.data(2:end, :, :))},             'qel_core:badArgument'
    {f, squeezed},                                        'qel_core:badArgument'
    {f, bad('data', int16 (good.data))},                  'qel_core:badArgument'
    {f, bad('events', good.events(2:end, :))},            'qel_core:badArgument'
    {f, bad('events', good.events + 0.5)},                'qel_core:badArgument'
    {f, bad('times', good.times * 1.01)},                 'qel_core:badArgument'
    {f, bad('times', good.times + 0.3 / good.info.sfreq)},'qel_core:badArgument'
    {f, bad('selection', good.selection([1, 1:end - 1]))}, 'qel_core:badArgument'
    {f, bad('selection', good.selection + 1)},            'qel_core:badArgument'
    {f, bad('drop_log', marked)},                         'qel_core:badArgument'
    {f, bad('drop_log', good.drop_log(1:good.selection(end) - 1))}, 'qel_core:badArgument'
    {f, bad('event_id', {'a:b', 1})},                     'qel_core:badArgument'
    {f, bad('baseline', [0 1 2])},                        'qel_core:badArgument'
    {f, bad('reject', struct ('eeg', 'high'))},           'qel_core:badArgument'
    {f, bad('annotations', struct ('onset', 1))},         'qel_core:badArgument'
    {f, rmfield(good, 'info')},                           'qel_core:badArgument'
    {f, good, 'fmt', 'int'},                              'qel_core:badArgument'
    {f, good, 'fmt', 'short'},                            'qel_core:badArgument'
    {f, good, 'split_naming', 'other'},                   'qel_core:badArgument'
    {f, good, 'split_size', '2TB'},                       'qel_core:badArgument'
    {f, good, 'split_size', '3GB'},                       'qel_core:badArgument'
    {f, good, 'split_size', 2 ^ 31 + 1},                  'qel_core:badArgument'
    {f, good, 'split_size', '1MB'},                       'qel_core:badArgument'
    {f, good, 'split_size', 'lotsMB'},                    'qel_core:badArgument'
    {f, good, 'overwrite', 'maybe'},                      'qel_core:badArgument'
    {f, good, 'colour', 1},                               'qel_core:badArgument'
    {fullfile(out, 'nowhere', 'x-epo.fif'), good},        'qel_core:fileOpen'
    {f},                                                  'qel_core:badArgument'
    {f, none},                                            'qel_core:noEpochs'
  };
  for k = 1:size (calls, 1)
    before = dir (out);
    e2e_expect_failure (calls{k, 2}, @() qel_write_epochs (calls{k, 1}{:}), sprintf ('bad call %d', k));
    after = dir (out);
    assert (isequal (sort ({before.name}), sort ({after.name})), 'bad call %d left a file', k);
  end
  % An existing file, or an existing later part, is kept without overwrite.
  qel_write_epochs (f, good);
  keep = e2e_read_bytes (f);
  e2e_expect_failure ('qel_core:fileExists', @() qel_write_epochs (f, good, 'fmt', 'double'));
  assert (isequal (e2e_read_bytes (f), keep), 'an existing file was changed');
  qel_write_epochs (f, good, 'fmt', 'double', 'overwrite', true);
  assert (~isequal (e2e_read_bytes (f), keep), 'overwrite did not replace the file');
  split = cases{strcmp (cellfun (@(x) x.name, cases, 'UniformOutput', false), 'split')};
  big = qel_read_epochs (fullfile (d, split.epo), 'proj', false);
  g = fullfile (out, 'big-epo.fif');
  fid = fopen (fullfile (out, 'big-epo-2.fif'), 'w');
  fclose (fid);
  e2e_expect_failure ('qel_core:fileExists', @() qel_write_epochs (g, big, 'split_size', '2MB'));
  assert (~exist (g, 'file'), 'a first part was written beside an existing later one');
  % A name MNE-Python would not give an epochs file is warned of, and written.
  lastwarn ('', '');
  odd = fullfile (out, 'odd.fif');
  evalc ('qel_write_epochs (odd, good);');
  [~, id] = lastwarn ();
  assert (strcmp (id, 'qel_core:fileName') && exist (odd, 'file'), 'no warning of the name %s', odd);
  % Without room for one epoch and the overhead, and with more than 100 parts.
  e2e_expect_failure ('qel_core:badArgument', @() qel_write_epochs (g, big, 'split_size', 1100000));
  assert (numel (dir (fullfile (out, '.*qel-part'))) == 0, 'a temporary file was left');
end

function confirm_rmdir (d)
  if exist (d, 'dir')
    confirm_recursive_rmdir (false, 'local');
    rmdir (d, 's');
  end
end
