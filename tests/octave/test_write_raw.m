function test_write_raw ()
%TEST_WRITE_RAW  qel_create_info and qel_write_raw: files as MNE-Python writes them.
%  Each case is written here, then tests/mne/check_written_raw.py has
%  MNE-Python write the same data and info with RawArray (...).save (...)
%  and compares the bytes (but for the machine ids), and reads ours back
%  with read_raw_fif.  Our readers read it back too: qel_read_raw gives the
%  data (exactly for 'double', to the format's precision otherwise) and
%  qel_read_info the info written.  Recordings (a fixture, and the real
%  ones of ../shared/fiff-samples when there) are read, written again and
%  compared, by both.  Then the bad calls: refused, with the target kept
%  and no temporary file left.
  d = tempname ();
  mkdir (d);
  cleanup = onCleanup (@() confirm_rmdir (d));
  eight = {'MEG 001', 'MEG 002', 'EEG 001', 'STI 014', 'EOG 061', 'ECG 062', 'EMG 001', 'MISC 001'};
  types8 = {'mag', 'grad', 'eeg', 'stim', 'eog', 'ecg', 'emg', 'misc'};
  scale8 = [1e-12; 1e-11; 1e-5; 0; 1e-4; 1e-3; 1e-5; 1];
  float8 = @(n) bsxfun (@times, scale8, randn (8, n)) + [zeros(3, n); floor(4 * rand (1, n)); zeros(4, n)];
  % Whole counts of cal with fractions added: Raw.save truncates them.
  cal8 = [1e-15, 1e-13, 1e-8, 1, 1e-7, 1e-6, 1e-8, 1e-3];
  whole8 = @(n, m) bsxfun (@times, cal8(:), round (m * (2 * rand (8, n) - 1)) + 0.9 * (2 * rand (8, n) - 1));
  edits = struct ('bads', {{'EEG 001', 'EOG 061'}}, 'meas_date', [1234567890, 250000], ...
                  'line_freq', 50, 'highpass', 0.1, 'lowpass', 40);
  edits.projs = struct ('desc', {'PCA-v1', 'Average EEG reference'}, 'kind', {1, 10}, 'active', {false, true}, ...
                        'col_names', {eight([1 2 7]), eight(3)}, 'data', {[0.6 -0.8 0; 0 0.6 0.8], 1});
  edits.dig = struct ('kind', {1, 1, 1, 3}, 'ident', {1, 2, 3, 1}, 'coord_frame', 4, ...
                      'r', {[-0.07; 0; 0], [0; 0.1; 0], [0.07; 0; 0], [0.01; 0.02; 0.09]});
  % Cut to 15 characters, two fall together and one meets a short name.
  long = {'EEG_LONG_NAME_0001', 'EEG_LONG_NAME_0002', 'EEG_LONG_NAME-0', 'MEG GRADIOMETER 0113', 'STI 014'};
  long_edits = struct ('bads', {long(2)});
  long_edits.projs = struct ('desc', 'grad and eeg', 'kind', 1, 'active', false, 'col_names', {long([1 4])}, ...
                             'data', [0.6 0.8]);
  nonfinite = @(n) [NaN, Inf, -Inf, 1e-6 * ones(1, n - 3); 1e-6 * randn(1, n)];
  % file, ch_names, ch_types, sfreq, samples, first_samp, options, edits, data, expect
  cases = {
    'single_raw.fif',   eight,  types8, 1000, 2500, 0,     {},                            struct(), float8,                       'single'
    'double_raw.fif',   eight,  types8, 1000, 2500, 0,     {'fmt', 'double'},             struct(), float8,                       'exact'
    'int_raw.fif',      eight,  types8, 1000, 1700, 0,     {'fmt', 'int'},                struct('cal', cal8), @(n) whole8(n, 2e9),   'whole'
    'short_raw.fif',    eight,  types8, 1000, 1700, 0,     {'fmt', 'short'},              struct('cal', cal8), @(n) whole8(n, 32767), 'whole'
    'one_channel_raw.fif', {'EEG 001'}, 'eeg', 250, 600, 0, {},                           struct(), @(n) 1e-5 * randn(1, n),     'single'
    'one_sample_raw.fif', {'A', 'B', 'C'}, {'eeg', 'ecg', 'misc'}, 100, 1, 0, {'fmt', 'double'}, struct(), @(n) randn(3, n), 'exact'
    'first_samp_raw.fif', {'EEG 001', 'STI 014'}, {'eeg', 'stim'}, 100, 100, 12345, {'buffer_size_sec', 0.3}, struct(), @(n) [1e-5 * randn(1, n); ones(1, n)], 'single'
    'drop_raw.fif',     {'EEG 001', 'STI 014'}, {'eeg', 'stim'}, 100, 100, 5, {'buffer_size_sec', 0.3, 'drop_small_buffer', true}, struct(), @(n) [1e-5 * randn(1, n); ones(1, n)], 'single'
    'one_buffer_raw.fif', {'EEG 001'}, 'eeg', 100, 20, 0, {'buffer_size_sec', 0.3, 'drop_small_buffer', true}, struct(), @(n) 1e-5 * randn(1, n), 'single'
    'gz_raw.fif.gz',    eight,  types8, 1000, 1500, 7,     {'buffer_size_sec', 0.25},     struct(), float8,                       'single'
    'edited_raw.fif',   eight,  types8, 512.3, 1200, 100,  {'fmt', 'double'},             edits,     float8,                       'exact'
    'picks_raw.fif',    eight,  types8, 200, 600, 40,      {'picks', {'eeg', 'stim', 'eog'}, 'tmin', 0.5, 'tmax', 1.2}, edits, float8, 'single'
    'names_raw.fif',    eight,  types8, 200, 300, 0,       {'picks', {'STI 014', 'MEG 002'}, 'fmt', 'double', 'tmax', 1}, struct(), float8, 'exact'
    'nonfinite_raw.fif', {'EEG 001', 'EEG 002'}, 'eeg', 100, 50, 0, {},                   struct(), nonfinite,                    'single'
    'types_raw.fif',    {'r1', 'r2', 's1', 'c1', 'd1', 'b1', 'p1'}, {'ref_meg', 'resp', 'seeg', 'ecog', 'dbs', 'bio', 'misc'}, 300, 310, 0, {'buffer_size_sec', 0.5}, struct(), @(n) 1e-6 * randn(7, n), 'single'
    'long_names_raw.fif', long, {'eeg', 'eeg', 'eeg', 'grad', 'stim'}, 100, 120, 0, {}, long_edits, @(n) 1e-5 * randn(5, n), 'single'
    'count_raw.fif',    4,      'misc', 10, 25, 0,         {'fmt', 'double', 'buffer_size_sec', 1}, struct(), @(n) randn(4, n), 'exact'
  };
  rand ('seed', 7);
  randn ('seed', 7);
  list = cell (1, size (cases, 1));
  for j = 1:size (cases, 1)
    [file, names, types, sfreq, n, first, opts, ed, make, expect] = cases{j, :};
    info = qel_create_info (names, sfreq, types);
    info = apply_edits (info, ed);
    X = make (n);
    f = fullfile (d, file);
    qel_write_raw (f, struct ('data', X, 'info', info, 'first_samp', first), opts{:});
    fid = fopen ([f, '.bin'], 'w', 'ieee-le');
    fwrite (fid, X, 'double');
    fclose (fid);
    save = struct ();
    for k = 1:2:numel (opts)
      save.(opts{k}) = opts{k + 1};
    end
    list{j} = struct ('file', file, 'ch_names', {names}, 'ch_types', {types}, 'sfreq', sfreq, ...
                      'first_samp', first, 'save', save, 'edits', ed, 'expect', expect);
    read_back (f, X, info, first, opts, expect);
  end
  fid = fopen (fullfile (d, 'manifest.json'), 'w');
  fwrite (fid, jsonencode (list), 'char');
  fclose (fid);
  nreal = round_trips (d);
  nresave = resaves (d);
  script = fullfile (e2e_dirs (), 'tests', 'mne', 'check_written_raw.py');
  [status, text] = system (sprintf ('/usr/bin/python3 "%s" "%s" 2>&1', script, d));
  assert (status == 0, 'MNE-Python disagrees:\n%s', text);
  bad_calls (d, eight, types8, float8);
  mne_parts_read (d, nresave);
  fprintf (['test_write_raw: %d raw files as MNE-Python writes them, %d recordings read, written and read back, ', ...
            '%d written again with annotations, skips and parts\n'], size (cases, 1), nreal, numel (nresave));
end

function n = round_trips (d)
  % Recordings read and written again ('single'): the same samples, to
  % single precision (exactly, for one stored as single), and the info that
  % qel_read_info and MNE-Python read (bar range 1 and the scan numbers).
  f = fullfile (e2e_reader_fixture_dir (), 'raw_single.fif');
  files = {f; f};
  real = getenv ('QEL_SAMPLES_DIR');
  if isempty (real)
    real = fullfile (e2e_dirs (), '..', 'shared', 'fiff-samples');
  end
  names = {'test_move_anon_erm_raw.fif', 'neuromag122_test_file-raw.fif', ...
           'testdata_ctf_short_discontinuous.ds_raw.fif'};
  if exist (real, 'dir')
    files = [files, [fullfile(real, names); names]];
  else
    e2e_skip ('test_write_raw', 'the real recordings (../shared/fiff-samples is absent)');
  end
  list = struct ('file', {}, 'original', {});
  for k = 1:size (files, 2)
    R = qel_read_raw (files{1, k});
    out = fullfile (d, sprintf ('again%d_raw.fif', k));
    qel_write_raw (out, R);
    B = qel_read_raw (out);
    assert (isequal (size (B.data), size (R.data)) && B.first_samp == R.first_samp, '%s: shape or first_samp', out);
    if k == 1
      assert (isequal (B.data, R.data), '%s: a recording stored as single came back differently', out);
    else
      err = max (abs (B.data(:) - R.data(:)) ./ max (abs (R.data(:)), realmin));
      assert (err <= 2 ^ -24, '%s: samples off by %g', files{2, k}, err);
    end
    want = R.info;
    for j = 1:want.nchan
      want.chs(j).range = 1;
      want.chs(j).scanno = j;
    end
    got = qel_read_info (out);
    % A new file id; the data go in a plain raw block, MaxShield or not.
    want.file_id = got.file_id;
    want.maxshield = got.maxshield;
    assert (isequaln (got, want), '%s: qel_read_info gives another info', files{2, k});
    list(end + 1) = struct ('file', out, 'original', files{1, k});
    % Again in parts of one of the source's buffers past the measurement
    % info: the same samples, read back across the parts by both readers.
    whole = dir (out);
    per = 16 + 4 * R.info.nchan * ceil (R.buffer_size_sec * R.info.sfreq);
    split = 2 ^ 20 + (whole.bytes - 4 * numel (R.data)) + 1.5 * per;
    out = fullfile (d, sprintf ('split%d_raw.fif', k));
    qel_write_raw (out, R, 'split_size', split);
    S = qel_read_raw (out);
    assert (isequal (S.data, B.data) && S.first_samp == B.first_samp && numel (S.filenames) > 1, ...
            '%s in %d parts: other samples', files{2, k}, numel (S.filenames));
    assert (isequaln (S.annotations, R.annotations), '%s in parts: other annotations', files{2, k});
    list(end + 1) = struct ('file', out, 'original', files{1, k});
  end
  fid = fopen (fullfile (d, 'again.json'), 'w');
  fwrite (fid, jsonencode (list), 'char');
  fclose (fid);
  n = numel (list);
end

function list = resaves (d)
  % MNE-made recordings (tests/mne/make_rawwrite_fixtures.py) read and
  % written again with Raw.save's options, each into a folder of its own:
  % the checker has MNE-Python save the source to the same names.  Our
  % reader reads every part back first.  'bytes': as MNE writes it;
  % 'sans_annot': but for the annotations (skips written once, channels
  % not picked pruned); 'data': what reads back only (MNE-Python writes
  % skips of a split file as zeros).
  fx = e2e_generated_dir ('make_rawwrite_fixtures.py', 'rawwrite_fixtures', 'manifest.json');
  one = fullfile (fx, 'one_raw.fif');
  % One sample a buffer, one buffer a part after the first: the split size
  % leaves room for the header, the reference to the part before (its
  % name up to 3 characters longer) and one buffer.
  probe = fullfile (d, 'probe_raw.fif');
  qel_write_raw (probe, qel_read_raw (one), 'buffer_size_sec', 0.001, 'tmin', 0.003);
  T = qel_tags (probe);
  delete (probe);
  data_buffer = 300;
  head = T.pos(find (T.kind == data_buffer, 1));
  % A measurement id (its parent-block tag, kind 110) is repeated in each
  % reference, a 36-byte tag.
  with_id = 36 * any (T.kind == 110);
  one_split = 2 ^ 20 + head + 96 + with_id + numel (fullfile (d, 'r10', 'one_raw.fif')) + 3 + 20;
  % source, name, options, expect, parts
  cases = {
    'annot_raw.fif',  'annot_raw.fif',       {},                                     'bytes',      1
    'annot_raw.fif',  'annot_crop_raw.fif',  {'tmin', 1.1, 'tmax', 6.3},             'bytes',      1
    'annot_raw.fif',  'annot_picks_raw.fif', {'picks', {'EEG 001', 'EEG 002'}},      'sans_annot', 1
    'nodate_raw.fif', 'nodate_raw.fif',      {'fmt', 'double'},                      'bytes',      1
    'skips_raw.fif',  'skips_raw.fif',       {},                                     'sans_annot', 1
    'skips_raw.fif',  'uneven_raw.fif',      {'buffer_size_sec', 0.3},               'bytes',      1
    'long_raw.fif',   'long_raw.fif',        {'split_size', 2 ^ 20 + 60000},         'bytes',      11
    'long_raw.fif',   'long_bids_raw.fif',   {'split_size', '1.06MB', 'split_naming', 'bids'}, 'bytes', 10
    'long_raw.fif',   'long_gz_raw.fif.gz',  {'split_size', 2 ^ 20 + 250000, 'fmt', 'double', 'tmin', 2}, 'bytes', 5
    'one_raw.fif',    'one_raw.fif',         {'buffer_size_sec', 0.001, 'tmin', 0.003, 'tmax', 0.016, 'split_size', one_split}, 'bytes', -1
    'skips_raw.fif',  'skips_split_raw.fif', {'split_size', 2 ^ 20 + 9000},          'data',       -1
    'skips_raw.fif',  'skips_open_raw.fif',  {'split_size', 2 ^ 20 + 2623},          'data',       -1
    'long_raw.fif',   'long_bids_one_raw.fif', {'split_naming', 'bids'},             'bytes',      1
  };
  list = struct ('source', {}, 'file', {}, 'save', {}, 'parts', {}, 'expect', {});
  for j = 1:size (cases, 1)
    [source, name, opts, expect, nparts] = cases{j, :};
    folder = fullfile (d, sprintf ('r%02d', j));
    mkdir (folder);
    f = fullfile (folder, name);
    R = qel_read_raw (fullfile (fx, source));
    lastwarn ('');
    qel_write_raw (f, R, opts{:});
    [~, id] = lastwarn ();
    assert (strcmp (id, 'qel_core:skipsAsZeros') == strcmp (name, 'uneven_raw.fif'), '%s: warning %s', name, id);
    parts = dir (folder);
    parts = sort (fullfile (folder, {parts(~[parts.isdir]).name}));
    assert (nparts < 0 && numel (parts) > 2 || numel (parts) == nparts, '%s: %d parts', name, numel (parts));
    % Our reader follows the parts back to the source's samples.
    B = qel_read_raw (first_part (f, parts));
    o = struct ('tmin', 0, 'tmax', [], 'picks', []);
    for k = 1:2:numel (opts)
      o.(opts{k}) = opts{k + 1};
    end
    want = qel_read_raw (fullfile (fx, source), 'picks', o.picks, 'start', floor (o.tmin * R.info.sfreq), ...
                         'stop', e2e_ifelse (isempty (o.tmax), [], round (o.tmax * R.info.sfreq) + 1));
    assert (isequal (B.data, want.data), '%s: qel_read_raw gives other data', name);
    assert (B.first_samp == R.first_samp + floor (o.tmin * R.info.sfreq), '%s: first_samp %d', name, B.first_samp);
    assert (isequal (sort (B.filenames), parts), '%s: filenames', name);
    if ~strcmp (expect, 'bytes') && isempty (o.picks) && o.tmin == 0
      % Skips come back once; one written as data (as it would open a
      % part) comes back from the annotations, its times stored as single.
      a = B.annotations;
      w = R.annotations;
      assert (isequal (a.description, w.description) && isequal (single (a.onset), single (w.onset)) ...
              && max (abs (a.duration - w.duration)) < 1e-5, '%s: annotations come back otherwise', name);
    end
    save = struct ();
    for k = 1:2:numel (opts)
      save.(opts{k}) = opts{k + 1};
    end
    list(end + 1) = struct ('source', fullfile (fx, source), 'file', f, 'save', save, ...
                            'parts', {parts}, 'expect', expect);
  end
  fid = fopen (fullfile (d, 'resave.json'), 'w');
  fwrite (fid, jsonencode (list), 'char');
  fclose (fid);
end

function mne_parts_read (d, list)
  % The other way: MNE-Python's parts (moved by the checker into mne/)
  % read by qel_read_raw as ours are.
  for j = 1:numel (list)
    folder = fileparts (list(j).file);
    theirs = dir (fullfile (folder, 'mne'));
    theirs = sort ({theirs(~[theirs.isdir]).name});
    ours = qel_read_raw (first_part (list(j).file, list(j).parts));
    [~, b, e] = fileparts (list(j).file);
    theirs = first_part (fullfile (folder, 'mne', [b, e]), fullfile (folder, 'mne', theirs));
    if isfield (list(j).save, 'picks')
      % Raw.save keeps annotations of channels not picked: refused, as
      % read_raw_fif refuses it.
      e2e_expect_failure ('qel_core:badFile', @() qel_read_raw (theirs));
      continue;
    end
    got = qel_read_raw (theirs);
    assert (isequal (got.data, ours.data) && got.first_samp == ours.first_samp, ...
            '%s: MNE-Python''s parts read otherwise than ours', list(j).file);
  end
end

function f = first_part (f, parts)
  % F itself, or the first of the split names that 'bids' gave instead.
  if ~exist (f, 'file')
    f = parts{1};
  end
end

function info = apply_edits (info, ed)
  for key = {'bads', 'meas_date', 'line_freq', 'highpass', 'lowpass', 'projs', 'dig'}
    if isfield (ed, key{1})
      info.(key{1}) = ed.(key{1});
    end
  end
  if isfield (ed, 'cal')
    for k = 1:info.nchan
      info.chs(k).cal = ed.cal(k);
    end
  end
end

function read_back (f, X, info, first, opts, expect)
  % What our readers give back: the data picked, and the info as written
  % (values stored as single, range 1 for floats, scan numbers renumbered).
  o = struct ('picks', [], 'tmin', 0, 'tmax', [], 'fmt', 'single', 'buffer_size_sec', 1, 'drop_small_buffer', false);
  for k = 1:2:numel (opts)
    o.(opts{k}) = opts{k + 1};
  end
  rows = 1:info.nchan;
  if ~isempty (o.picks)
    rows = cellfun (@(p) pick_rows (p, info), o.picks, 'UniformOutput', false);
    rows = [rows{:}];
  end
  start = floor (o.tmin * info.sfreq);
  stop = size (X, 2);
  if ~isempty (o.tmax)
    stop = min (stop, round (o.tmax * info.sfreq) + 1);
  end
  buffer = ceil (o.buffer_size_sec * info.sfreq);
  if o.drop_small_buffer && stop - start > buffer
    stop = start + buffer * floor ((stop - start) / buffer);
  end
  x = X(rows, start + 1:stop);
  r = qel_read_raw (f);
  assert (isa (r.data, 'double') && isequal (size (r.data), size (x)), '%s: data %s %s, wanted %s', ...
          f, class (r.data), mat2str (size (r.data)), mat2str (size (x)));
  assert (r.first_samp == first + start, '%s: first_samp %d', f, r.first_samp);
  cal = double (single ([info.chs(rows).cal]'));
  switch expect
    case 'exact'
      ok = isequaln (r.data, x);
    case 'single'
      ok = isequaln (r.data, double (single (x)));
    otherwise
      w = bsxfun (@times, fix (bsxfun (@rdivide, x, [info.chs(rows).cal]')), cal);
      ok = max (abs (r.data(:) - w(:)) ./ max (abs (w(:)), realmin)) < 1e-12;
  end
  assert (ok, '%s: qel_read_raw gives other data', f);

  want = info;
  want.chs = info.chs(rows);
  want.ch_names = info.ch_names(rows);
  want.nchan = numel (rows);
  want.bads = info.bads(ismember (info.bads, want.ch_names));
  for k = 1:want.nchan
    want.chs(k).scanno = k;
    want.chs(k).cal = double (single (want.chs(k).cal));
    if any (strcmp (o.fmt, {'single', 'double'}))
      want.chs(k).range = 1;
    end
  end
  for key = {'sfreq', 'highpass', 'lowpass', 'line_freq'}
    want.(key{1}) = double (single (want.(key{1})));
  end
  for k = 1:numel (want.projs)
    want.projs(k).data = double (single (want.projs(k).data));
  end
  for k = 1:numel (want.dig)
    want.dig(k).r = double (single (want.dig(k).r));
  end
  want.first_samp = first + start;
  want.last_samp = first + stop - 1;
  got = qel_read_info (f);
  % The file's own ids are new; without a meas_id the block id stands in.
  want.file_id = got.file_id;
  if isempty (want.meas_id)
    want.meas_id = got.meas_id;
  end
  assert (isequaln (got, want), '%s: qel_read_info gives another info', f);
end

function rows = pick_rows (p, info)
  types = {'mag', 'grad', 'eeg', 'stim', 'eog', 'ecg', 'emg', 'misc'};
  rows = find (strcmp (info.ch_names, p));
  if isempty (rows) && any (strcmp (types, p))
    all_types = qel_create_info (numel (types), 1, types);
    hit = all_types.chs(strcmp (types, p));
    rows = find ([info.chs.kind] == hit.kind & [info.chs.unit] == hit.unit);
  end
end

function bad_calls (d, eight, types8, float8)
  info = qel_create_info (eight, 1000, types8);
  raw = struct ('data', float8 (100), 'info', info);
  f = fullfile (d, 'kept_raw.fif');
  qel_write_raw (f, raw);
  before = e2e_read_bytes (f);
  e2e_expect_failure ('qel_core:fileExists', @() qel_write_raw (f, raw));
  assert (isequal (e2e_read_bytes (f), before), 'an existing file was changed');

  stim = raw;
  stim.data(4, 17) = 40000;
  msg = '';
  try
    qel_write_raw (f, stim, 'fmt', 'short', 'overwrite', true);
  catch err
    msg = err.message;
  end
  assert (~isempty (strfind (msg, 'STI 014')) && ~isempty (strfind (msg, 'raw.data(4, 17)')), ...
          'the bad value is not named by its channel and sample: %s', msg);

  wrong = @(field, value) setfield (raw, field, value);
  proj = info;
  proj.projs = struct ('desc', 'p', 'kind', 1, 'active', false, 'col_names', {eight(1:2)}, 'data', [1 1 1]);
  nan_stim = raw;
  nan_stim.data(4, 3) = NaN;
  big_int = raw;
  big_int.data(4, 5) = 2 ^ 31;
  bad = {
    'qel_core:badArgument', @() qel_create_info(eight, 0, types8)
    'qel_core:badArgument', @() qel_create_info(eight, -1, types8)
    'qel_core:badArgument', @() qel_create_info(eight, Inf, types8)
    'qel_core:badArgument', @() qel_create_info(eight, NaN, types8)
    'qel_core:badArgument', @() qel_create_info(eight, '1000', types8)
    'qel_core:badArgument', @() qel_create_info(eight, 1000, types8(1:7))
    'qel_core:badArgument', @() qel_create_info(eight, 1000, [types8(1:7), {'meg'}])
    'qel_core:badArgument', @() qel_create_info({'A', 'A'}, 1000, 'eeg')
    'qel_core:badArgument', @() qel_create_info('A', 1000, 'eeg')
    'qel_core:badArgument', @() qel_create_info({}, 1000, 'eeg')
    'qel_core:badArgument', @() qel_create_info(eight)
    'qel_core:badArgument', @() qel_write_raw(f, wrong('data', raw.data(1:7, :)), 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, wrong('data', raw.data.'), 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, wrong('data', zeros(8, 0)), 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, wrong('data', ones(8, 2, 2)), 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, wrong('data', int16(raw.data)), 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, wrong('data', complex(raw.data, 1)), 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, wrong('first_samp', 1.5), 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, wrong('info', rmfield(info, 'chs')), 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, raw.data, 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, wrong('info', setfield(info, 'bads', 'EEG 001')), 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, wrong('info', setfield(info, 'meas_date', 5)), 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, wrong('info', setfield(info, 'dev_head_t', eye(3))), 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, wrong('info', setfield(info, 'dig', struct('kind', 1, 'ident', 1, 'r', [1 2]))), 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, wrong('info', setfield(info, 'sfreq', 0)), 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, raw, 'fmt', 'float', 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, raw, 'buffer_size_sec', 0, 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, raw, 'tmin', 0.2, 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, raw, 'tmin', 0.05, 'tmax', 0.01, 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, raw, 'picks', 'EEG 999', 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, raw, 'picks', [1 2 1], 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, raw, 'bogus', 1, 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, raw, 'overwrite', 'yes')
    'qel_core:badArgument', @() qel_write_raw(f, raw, 'drop_small_buffer', [true true], 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f)
    'qel_core:badValue',    @() qel_write_raw(f, nan_stim, 'fmt', 'int', 'overwrite', true)
    'qel_core:badValue',    @() qel_write_raw(f, nan_stim, 'fmt', 'short', 'overwrite', true)
    'qel_core:badValue',    @() qel_write_raw(f, big_int, 'fmt', 'int', 'overwrite', true)
    'qel_core:badValue',    @() qel_write_raw(f, stim, 'fmt', 'short', 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, wrong('info', proj), 'overwrite', true)
    'qel_core:fileOpen',    @() qel_write_raw(fullfile(d, 'absent', 'a_raw.fif'), raw)
    'qel_core:fileOpen',    @() qel_write_raw(d, raw, 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, raw, 'split_size', '2gb', 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, raw, 'split_size', '2G', 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, raw, 'split_size', 'MB', 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, raw, 'split_size', 'nanMB', 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, raw, 'split_size', '2.1GB', 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, raw, 'split_size', 2 ^ 31 + 1, 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, raw, 'split_size', {2}, 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, raw, 'split_size', 2000, 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, raw, 'split_size', '-1MB', 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, raw, 'split_size', 2 ^ 20 + 3000, 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, raw, 'split_naming', 'BIDS2', 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(fullfile(d, 'kept.fif'), raw, 'split_naming', 'bids')
    'qel_core:fileExists',  @() qel_write_raw(fullfile(d, 'run_raw.fif'), raw, 'split_naming', 'bids')
    'qel_core:fileExists',  @() qel_write_raw(fullfile(d, 'parts_raw.fif'), raw, 'buffer_size_sec', 0.01, 'split_size', 2 ^ 20 + 3000)
    'qel_core:sameFile',    @() qel_write_raw(f, setfield(raw, 'filenames', {f}), 'overwrite', true)
    'qel_core:sameFile',    @() qel_write_raw(fullfile(d, '.', 'kept_raw.fif'), setfield(raw, 'filenames', {'/x/a.fif', f}), 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, setfield(raw, 'annotations', struct('onset', 1)), 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, setfield(raw, 'annotations', annot(1, NaN, {'a'}, {{}}, [])), 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, setfield(raw, 'annotations', annot(1, 1, {'a', 'b'}, {{}}, [])), 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, setfield(raw, 'annotations', annot(1, 1, {'a'}, {'EEG 001'}, [])), 'overwrite', true)
    'qel_core:badArgument', @() qel_write_raw(f, setfield(raw, 'annotations', annot(1, 1, {'a'}, {{}}, [5 0])), 'overwrite', true)
  };
  % Raw.save keeps run_split-01_raw.fif for a first part, whatever the size.
  fclose (fopen (fullfile (d, 'run_split-01_raw.fif'), 'w'));
  fclose (fopen (fullfile (d, 'parts_raw-2.fif'), 'w'));
  listing = dir (d);
  for j = 1:size (bad, 1)
    e2e_expect_failure (bad{j, 1}, bad{j, 2});
    assert (isequal (e2e_read_bytes (f), before), '%s changed the target', func2str (bad{j, 2}));
    now = dir (d);
    assert (isequal (sort ({now.name}), sort ({listing.name})), '%s left a file', func2str (bad{j, 2}));
  end
  delete (fullfile (d, 'run_split-01_raw.fif'));
  delete (fullfile (d, 'parts_raw-2.fif'));
  qel_write_raw (fullfile (d, 'parts_raw.fif'), raw, 'buffer_size_sec', 0.01, 'split_size', 2 ^ 20 + 3000);
  assert (exist (fullfile (d, 'parts_raw-2.fif'), 'file') == 2, 'the split case above has fewer than 3 parts');

  % 'int' and 'short' write a channel whose values all lie within one
  % step as zeros: warned, naming it (and no channel that keeps a value).
  tiny = raw;
  tiny.data = 3 * ones (8, 100);            % cal 1: one step is 1
  tiny.data(1, :) = 0.4;
  tiny.data(2, 50) = -1;
  tiny.data(3, :) = 0;
  lastwarn ('');
  qel_write_raw (f, tiny, 'fmt', 'int', 'overwrite', true);
  [msg, id] = lastwarn ();
  assert (strcmp (id, 'qel_core:precisionLost') && ~isempty (strfind (msg, '''MEG 001''')) ...
          && isempty (strfind (msg, 'EEG 001')) && isempty (strfind (msg, 'MEG 002')), 'precision warning: %s %s', id, msg);
  r = qel_read_raw (f, 'picks', 'MEG 001');
  assert (all (r.data == 0), 'a channel under one step was not written as zeros');
  % 'int' takes what 'short' cannot; a value just inside is written.
  stim.data(4, 17) = 32767.9;
  qel_write_raw (f, stim, 'fmt', 'short', 'overwrite', true);
  r = qel_read_raw (f, 'picks', 'STI 014');
  assert (r.data(17) == 32767, 'a value just inside short was not written truncated: %g', r.data(17));
  left = dir (fullfile (d, '.*.qel-part'));
  assert (isempty (left), 'temporary files left behind: %s', strjoin ({left.name}, ' '));
end

function A = annot (onset, duration, description, ch_names, orig_time)
  A = struct ('onset', onset, 'duration', duration, 'description', {description}, ...
              'ch_names', {ch_names}, 'orig_time', orig_time);
end

function confirm_rmdir (d)
  confirm_recursive_rmdir (false);
  rmdir (d, 's');
end
