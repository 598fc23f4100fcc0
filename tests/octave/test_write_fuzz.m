function test_write_fuzz ()
%TEST_WRITE_FUZZ  The writers' round-trip fuzz: random recordings written, read back by us and by MNE-Python.
%  test_write_fuzz ()
%
%  Case j is drawn from the seed plus j (the seed is printed;
%  QEL_FUZZ_SEED=s draws other cases, QEL_FUZZ_CASE=j runs case j alone
%  and keeps its files): channel count and types (names of 15, 16 and
%  more characters among them), rate, buffer, a length on a buffer edge
%  or one sample off it, first sample, date, bad channels, filter edges,
%  calibrations and annotations (some limited to channels, some over or
%  outside the ends of the data), written by qel_write_raw in one of the
%  four formats, plain or .gz, in one part or split into up to 6
%  (neuromag or bids names), some with picks, tmin, tmax and
%  drop_small_buffer, others with projectors.  qel_read_raw, qel_read_info and
%  qel_read_annotations must give it back, class and shape too: the
%  samples exactly as the format stores them (its float rounding or
%  whole steps of cal), the info with what FIFF keeps as single so, the
%  annotations to the float32 the file holds, cropped and sorted as
%  MNE-Python does.  Every fourth case is cut into epochs (qel_epochs),
%  written in parts (qel_write_epochs) and averaged (qel_average,
%  qel_write_evoked).  Then tests/mne/check_fuzz_roundtrip.py reads every
%  file in one call: MNE-Python must give what our readers give, with no
%  warning, and mne.Epochs of each raw file the epochs of qel_epochs.  A
%  fixed number of cases always runs; more are drawn while the time spent
%  stays under a budget, so that the run stays within a minute.  The
%  classes of fault found run first as fixed cases (fixed_cases); one
%  that comes back fails the test (known_fault).
  seed = 30;
  given = getenv ('QEL_FUZZ_SEED');
  if ~isempty (given)
    seed = str2double (given);
  end
  minimum = 40;
  budget = 45;
  fprintf ('test_write_fuzz: seed %d (QEL_FUZZ_SEED=%d reproduces it)\n', seed, seed);
  d = tempname ();
  mkdir (d);
  list = {};
  counts = struct ('raw', 0, 'parts', 0, 'most', 0, 'gz', 0, 'cut', 0, 'projs', 0, 'epochs', 0, 'epo_parts', 0, ...
                   'evoked', 0);
  fmts = struct ('single', 0, 'double', 0, 'int', 0, 'short', 0);
  % QEL_FUZZ_CASE=j runs case j alone, its files kept in the folder printed.
  only = str2double (getenv ('QEL_FUZZ_CASE'));
  if isnan (only)
    cleanup = onCleanup (@() confirm_rmdir (d));
    rand ('seed', seed);
    randn ('seed', seed);
    list = fixed_cases (d);
  else
    fprintf ('test_write_fuzz: case %d alone, its files in %s\n', only, d);
  end
  started = tic ();
  j = 0;
  while isnan (only) && (j < minimum || toc (started) < budget) || j < only
    j = j + 1;
    if ~isnan (only) && j < only
      continue;
    end
    rand ('seed', seed + j);
    randn ('seed', seed + j);
    c = draw_case (j, d);
    try
      [entries, nparts, c] = raw_case (c);
      list = [list, entries];
      if mod (j, 4) == 0
        more = epochs_case (c);
        list = [list, more];
        counts.epochs = counts.epochs + (numel (more) > 0);
        counts.epo_parts = counts.epo_parts + (numel (more) > 0 && more{1}.nparts > 1);
        counts.evoked = counts.evoked + (numel (more) > 1);
      end
    catch err
      error ('e2e:fuzz', 'case %d (seed %d): %s\n  %s', j, seed, describe (c), err.message);
    end
    counts.raw = counts.raw + 1;
    counts.parts = counts.parts + (nparts > 1);
    counts.most = max (counts.most, nparts);
    counts.gz = counts.gz + c.gz;
    counts.cut = counts.cut + ~isempty (c.cut);
    counts.projs = counts.projs + ~isempty (c.info.projs);
    fmts.(c.fmt) = fmts.(c.fmt) + 1;
  end
  spent = toc (started);
  fid = fopen (fullfile (d, 'manifest.json'), 'w');
  fwrite (fid, jsonencode (list), 'char');
  fclose (fid);
  script = fullfile (e2e_dirs (), 'tests', 'mne', 'check_fuzz_roundtrip.py');
  [status, text] = system (sprintf ('/usr/bin/python3 "%s" "%s" 2>&1', script, d));
  assert (status == 0, 'MNE-Python reads otherwise (seed %d):\n%s', seed, text);
  lines = strsplit (text, char (10));
  still = regexp (lines, 'known fault still there: ([^(]*) \((.*)\)$', 'tokens', 'once');
  for k = find (~cellfun (@isempty, still))
    known_fault (['MNE-Python: ', still{k}{1}], still{k}{2});
  end
  fprintf ('%s\n', lines{cellfun (@isempty, still) & ~cellfun (@isempty, lines)});
  fprintf (['test_write_fuzz: %d raw cases in %.1f s (%d split, up to %d parts; %d .gz; %d cut; %d with projectors; ', ...
            'single %d, double %d, int %d, short %d), %d epochs sets (%d split) and %d evoked files; read back ', ...
            'alike by us and by MNE-Python\n'], counts.raw, spent, counts.parts, counts.most, counts.gz, counts.cut, ...
           counts.projs, fmts.single, fmts.double, fmts.int, fmts.short, counts.epochs, counts.epo_parts, counts.evoked);
end

function list = fixed_cases (d)
  % The classes of fault the fuzz found, each as one fixed case, run every
  % time (see known_fault): text beyond ASCII, which MNE-Python writes and
  % reads as Latin-1, in channel names, annotations and an evoked comment;
  % annotations that all lie outside the data; annotations clipped at
  % the start; epochs projected by several projectors.
  f = fullfile (d, 'text', 'text_raw.fif');
  mkdir (fileparts (f));
  e_acute = char ([195, 169]);
  times = char ([195, 151]);
  names = {'EEG 001', 'EEG 002', 'STI 014'};
  info = qel_create_info (names, 100, {'eeg', 'eeg', 'stim'});
  A = struct ('onset', [0.5, 1, 2], 'duration', [0.25, 0, 0.5], ...
              'description', {{['caf', e_acute, ' ', times], 'BAD_x', ['Stra', char([195, 159]), 'e']}}, ...
              'ch_names', {{names(1), cell(1, 0), names([2, 1])}}, 'orig_time', []);
  X = [1e-6 * randn(2, 400); repmat([0, 0, 1, 1], 1, 100)];
  qel_write_raw (f, struct ('data', X, 'info', info, 'annotations', A));
  R = qel_read_raw (f);
  assert (isequal (R.ch_names, names) && isequal (R.data, double (single (X))), 'text case: channels or data');
  B = qel_read_annotations (f);
  assert (isequal (B.ch_names, A.ch_names), 'text case: annotation channels %s', disp_of (B.ch_names));
  if ~isequal (B.description, A.description)
    latin1 = cellfun (@(t) native2unicode (uint8 (t), 'latin1'), B.description, 'UniformOutput', false);
    assert (isequal (latin1, A.description), 'text case: descriptions %s', strjoin (B.description, '|'));
    known_fault ('qel_read_annotations gives descriptions beyond ASCII as their Latin-1 bytes, not in UTF-8');
  end
  base = fullfile (d, 'text', 'ours');
  write_bin ([base, '.bin'], R.data);
  write_bin ([base, '_annot.bin'], [B.onset; B.duration]);
  s = single ([R.info.sfreq, R.info.highpass, R.info.lowpass]);
  e = struct ('kind', 'raw', 'file', f, 'nparts', 1, 'bin', [base, '.bin'], 'annot_bin', [base, '_annot.bin'], ...
              'nchan', 3, 'n_times', 400, 'first_samp', 0, 'ch_names', {names}, 'bads', {{}}, 'meas_date', [], ...
              'sfreq', double (s(1)), 'highpass', double (s(2)), 'lowpass', double (s(3)), 'line_freq', [], ...
              'cal', [1, 1, 1], 'kind_codes', [R.info.chs.kind], 'description', {A.description}, ...
              'annot_ch_names', {B.ch_names}, 'orig_time', [], ...
              'known', 'annotations beyond ASCII are written as UTF-8, not Latin-1');
  list = {e};
  % A channel name beyond ASCII: refused (a channel record holds no
  % UTF-8 that MNE-Python reads back alike).
  g = fullfile (d, 'text', 'name_raw.fif');
  odd = qel_create_info ({['EEG caf', e_acute], 'STI 014'}, 100, {'eeg', 'stim'});
  try
    qel_write_raw (g, struct ('data', X(2:3, :), 'info', odd));
    known_fault ('qel_write_raw writes a channel name beyond ASCII as UTF-8 (MNE-Python reads it otherwise), not qel_core:badValue');
  catch err
    assert (strcmp (err.identifier, 'qel_core:badValue') && ~exist (g, 'file'), 'text case: %s %s', ...
            err.identifier, err.message);
  end
  % Every annotation past the end: none read back, as 1 x 0 rows.
  g = fullfile (d, 'text', 'late_raw.fif');
  late = struct ('onset', 5, 'duration', 1, 'description', {{'late'}}, 'ch_names', {{cell(1, 0)}}, 'orig_time', []);
  qel_write_raw (g, struct ('data', X, 'info', info, 'annotations', late));
  none = struct ('onset', zeros (1, 0), 'duration', zeros (1, 0), 'description', {cell(1, 0)}, ...
                 'ch_names', {cell(1, 0)}, 'orig_time', []);
  check_annotations (qel_read_annotations (g), none, []);
  % Two annotations clipped at the first sample: read back sorted by
  % their new onsets and durations, b before a, as MNE-Python sorts them.
  g = fullfile (d, 'text', 'clip_raw.fif');
  clip = struct ('onset', [-0.5, -0.2], 'duration', [5, 0.3], 'description', {{'a', 'b'}}, ...
                 'ch_names', {{cell(1, 0), cell(1, 0)}}, 'orig_time', []);
  ascii = {'EEG 001', 'EEG 002', 'STI 014'};
  qel_write_raw (g, struct ('data', X, 'info', qel_create_info (ascii, 100, {'eeg', 'eeg', 'stim'}), ...
                            'annotations', clip));
  [W, U] = cropped (clip, 0, 4);
  assert (isequal (W.description, {'b', 'a'}), 'clip case: %s', strjoin (W.description, ' '));
  B = qel_read_annotations (g);
  e.file = g;
  e.ch_names = ascii;
  e.annot_bin = fullfile (d, 'text', 'clip_annot.bin');
  write_bin (e.annot_bin, [B.onset; B.duration]);
  e.description = B.description;
  e.annot_ch_names = B.ch_names;
  e.known = '';
  if check_annotations (B, W, [], U)
    e.known = 'annotations clipped at the start are not sorted again';
  end
  list{end + 1} = e;
  % Beyond Latin-1: refused, as the evoked writer refuses such a comment.
  A.description{2} = ['euro ', char([226, 130, 172])];
  g = fullfile (d, 'text', 'euro_raw.fif');
  try
    qel_write_raw (g, struct ('data', X, 'info', info, 'annotations', A));
    known_fault ('qel_write_raw writes an annotation beyond Latin-1 (a euro sign), not qel_core:badValue');
  catch err
    assert (strcmp (err.identifier, 'qel_core:badValue') && ~exist (g, 'file'), 'text case: %s %s', ...
            err.identifier, err.message);
  end
  % Epochs of two codes: their average's comment mixes them with a times
  % sign ('0.50 x 1 + 0.50 x 2', the sign beyond ASCII).
  ep = qel_epochs (f, [100, 0, 1; 200, 0, 2], -0.05, 0.05, 'picks', 1:2);
  evk = qel_average (ep);
  assert (any (evk.comment > 127), 'text case: the comment %s', evk.comment);
  g = fullfile (d, 'text', 'text-ave.fif');
  qel_write_evoked (g, evk);
  V = qel_read_evoked (g);
  same_comment (V.comment, evk.comment);
  base = fullfile (d, 'text', 'ours_ave');
  write_bin ([base, '.bin'], V.data);
  set = struct ('bin', [base, '.bin'], 'shape', size (V.data), 'nave', V.nave, 'first', V.first, 'last', V.last, ...
                'comment', evk.comment);
  list{end + 1} = struct ('kind', 'evoked', 'file', g, 'sets', {{set}});
  % Case 100 of seed 111: qel_epochs' projection of 20 channels by two
  % projectors, some ulps off mne.Epochs' (within what the checker allows).
  rand ('seed', 111 + 100);
  randn ('seed', 111 + 100);
  mkdir (fullfile (d, 'proj'));
  c = draw_case (100, fullfile (d, 'proj'));
  [entries, ~, c] = raw_case (c);
  list = [list, entries, epochs_case(c)];
end

function c = draw_case (j, d)
  % A random recording and the options it is written with.
  types = {'mag', 'grad', 'ref_meg', 'eeg', 'eog', 'ecg', 'emg', 'stim', 'misc', 'resp', 'bio', 'seeg', 'ecog', 'dbs'};
  c.j = j;
  c.folder = fullfile (d, sprintf ('c%03d', j));
  mkdir (c.folder);
  nchan = pick ([1, 2, 3, 5, 8, 12, 20]);
  c.types = types(randi (numel (types), 1, nchan));
  c.names = cell (1, nchan);
  for k = 1:nchan
    r = rand ();
    if r < 0.2
      % Over 15 characters, unique in the first 15 (the records keep those).
      c.names{k} = sprintf ('CH%03d_%s_LONG_NAME', k, upper (c.types{k}));
    elseif r < 0.3
      % 15 and 16 characters: the records' limit, and one over it.
      c.names{k} = sprintf ('C%03d%s', k, repmat ('x', 1, 11 + (r < 0.25)));
    else
      c.names{k} = sprintf ('%s %03d', upper (c.types{k}), k);
    end
  end
  c.sfreq = pick ({100, 250, 256, 512.3, 1000, 2000.5, 10 + round(4990 * rand()) / 8});
  c.buffer = pick ({1, 2, 7, 50, 100, 256, randi(300)});
  c.fmt = pick ({'single', 'double', 'int', 'short'});
  c.gz = rand () < 0.25;
  c.first = pick ({0, 0, randi(1000), randi(2 ^ 20)});
  c.date = pick ({[], [], [0, 0], [1234567890, 250000], [randi(2 ^ 31 - 1), randi(1e6) - 1], [2 ^ 31 - 1, 999999]});
  % Buffer edges: whole buffers, or one sample over or short of them.
  % Raw.save's buffer is ceil (buffer_size_sec x sfreq) samples.
  c.buffer_sec = c.buffer / c.sfreq;
  c.buffer = ceil (c.buffer_sec * c.sfreq);
  c.nparts = pick ({1, 1, 1, 2, 3, 6});
  width = struct ('single', 4, 'double', 8, 'int', 4, 'short', 2);
  per = 16 + width.(c.fmt) * nchan * c.buffer;
  if c.nparts == 1
    nbuf = pick ({1, 1, 2, 3, randi(12)});
  else
    % A part holds about split_size - 1 MB less its header: two to six
    % buffers here, so that the data make about nparts parts.
    per_part = pick ({2, 3, 6});
    nbuf = c.nparts * per_part - 1;
    c.split = per_part * per;
  end
  c.n = max (nbuf * c.buffer + pick ({-1, 0, 0, 1}), 1);
  c.naming = pick ({'neuromag', 'neuromag', 'bids'});
  ext = '.fif';
  if c.gz
    ext = '.fif.gz';
  end
  c.file = fullfile (c.folder, sprintf ('c%03d_raw%s', j, ext));

  info = qel_create_info (c.names, c.sfreq, c.types);
  info.meas_date = c.date;
  info.bads = reshape (c.names(rand (1, nchan) < 0.2), 1, []);
  if rand () < 0.5
    info.highpass = pick ({0, 0.1, 1});
    info.lowpass = pick ({c.sfreq / 2, c.sfreq / 3, 40.1});
    info.line_freq = pick ({[], 50, 60});
  end
  % A cal per channel: FIFF keeps it as single.
  cals = [1, 1, 1e-3, 1e-6, 1e-13, 3.7e-9];
  for k = 1:nchan
    if rand () < 0.5
      info.chs(k).cal = cals(randi (numel (cals)));
    end
  end
  c.info = info;
  cal = reshape ([info.chs.cal], [], 1);
  switch c.fmt
    case {'int', 'short'}
      % Whole steps of cal, with half a step more away from 0 (which the
      % writer truncates toward 0), up to the type's limits.
      most = 32767;
      if strcmp (c.fmt, 'int')
        most = 2 ^ 31 - 1;
      end
      top = pick ({most, most, 100, 1});
      K = round ((2 * rand (nchan, c.n) - 1) * top);
      K(:, 1) = most * sign (randn (nchan, 1) + 0.1);
      K(K == 0 & rand (nchan, c.n) < 0.5) = 1;
      c.K = K;
      c.X = bsxfun (@times, cal, K + 0.5 * sign (K));
    otherwise
      scale = 10 .^ (-15 + 16 * rand (nchan, 1));
      X = bsxfun (@times, scale, randn (nchan, c.n));
      if rand () < 0.2
        % Values that are not finite, and some beyond float32.
        X(randi (numel (X), 1, 3)) = [NaN, Inf, -Inf];
        if strcmp (c.fmt, 'double')
          X(randi (numel (X))) = 1e300;
        end
      end
      c.X = X;
  end
  c.annot = beyond_ends (c, draw_annotations (c));
  % Some cases write only some channels and samples, as Raw.save's
  % picks, tmin, tmax and drop_small_buffer choose them.
  c.cut = {};
  if rand () < 0.3
    k = sort (randperm (nchan, randi (nchan)));
    by = pick ({c.names(k), k});
    c.cut = {'picks', by};
    s0 = 0;
    if rand () < 0.7
      s0 = randi ([0, c.n - 1]);
      c.cut = [c.cut, {'tmin', s0 / c.sfreq}];
    end
    if rand () < 0.5
      c.cut = [c.cut, {'tmax', randi([s0, c.n - 1]) / c.sfreq}];
    end
    % (Split, Raw.save keeps a short last buffer that opens a part, and
    % qel_write_raw does so too: left to test_write_raw.)
    c.cut = [c.cut, {'drop_small_buffer', rand() < 0.3 && c.nparts == 1}];
  elseif sum (~ismember (c.names, info.bads)) >= 3 && rand () < 0.3
    % Projectors (on all the channels written: picks would drop some),
    % active or not, which qel_epochs and mne.Epochs then apply; on good
    % channels only (of bad ones both warn that a projector shrinks).
    good = find (~ismember (c.names, info.bads));
    for k = 1:randi (2)
      cols = sort (good(randperm (numel (good), randi ([2, numel(good)]))));
      rows = randn (1, numel (cols));
      rows = bsxfun (@rdivide, rows, sqrt (sum (rows .^ 2, 2)));
      c.info.projs(k) = struct ('desc', sprintf ('fuzz proj %d', k), 'kind', pick ({1, 10}), ...
                                'active', rand () < 0.3, 'col_names', {c.names(cols)}, 'data', rows);
    end
  end
  if c.nparts > 1
    % Room for 1 MB, the measurement info (about its channels and
    % annotations) and the buffers.
    c.split = c.split + 2 ^ 20 + 3000 + 450 * nchan + 300 * numel (c.annot.onset);
  end
end

function A = draw_annotations (c)
  % Inside the data's span [first, first + n) / sfreq, MNE's time base:
  % onsets from the first sample's time (first_samp / sfreq), whether
  % there is a date or not; distinct onsets, so the order read back is
  % the one drawn.
  A = struct ('onset', zeros (1, 0), 'duration', zeros (1, 0), 'description', {cell(1, 0)}, ...
              'ch_names', {cell(1, 0)}, 'orig_time', c.date);
  m = pick ({0, 1, 3, 6});
  if m == 0
    return;
  end
  words = {'BAD_segment', 'bad blink', 'EDGE boundary', 'ev:1;2', 'x', 'stim on', 'BAD_ACQ', 'a b:c'};
  t0 = c.first / c.sfreq;
  span = c.n / c.sfreq;
  slots = randperm (max (c.n, m), m) - 1;
  slots = sort (min (slots, c.n - 1));
  slots(1) = pick ({slots(1), 0});
  [~, keep] = unique (slots);
  slots = slots(sort (keep));
  m = numel (slots);
  % The file holds onsets as float32: one on the first sample, read
  % back a little before it, would be cropped, as MNE-Python crops it.
  q = max (2 * double (eps (single (t0 + span))), 4e-6);
  A.onset = t0 + slots / c.sfreq + q;
  A.duration = rand (1, m) .* (t0 + span - A.onset);
  A.duration(rand (1, m) < 0.3) = 0;
  if rand () < 0.3
    A.duration(end) = t0 + span - A.onset(end);
  end
  A.description = words(randi (numel (words), 1, m));
  A.ch_names = repmat ({cell(1, 0)}, 1, m);
  for k = 1:m
    if rand () < 0.4
      A.ch_names{k} = c.names(randperm (numel (c.names), randi (min (3, numel (c.names)))));
    end
  end
  A.orig_time = c.date;
end

function A = beyond_ends (c, A)
  % Annotations that reach over the data's ends, or lie outside them,
  % added to those drawn: the readers clip the first to the span and
  % leave the others out (see cropped).
  W = A;
  t0 = c.first / c.sfreq;
  t1 = t0 + c.n / c.sfreq;
  k = 3 + randi (20);
  inside = t0 + rand (1, 2) * (t1 - t0);
  % onset, end: over the start, over the end, over both; before, after.
  spans = [t0 - k / c.sfreq, inside(1)
           inside(2), t1 + k / c.sfreq
           t0 - k / c.sfreq, t1 + k / c.sfreq
           t0 - 2 * k / c.sfreq, t0 - k / c.sfreq
           t1 + k / c.sfreq, t1 + 2 * k / c.sfreq];
  rows = find (rand (1, 5) < 0.3);
  if isempty (rows) || any (rows <= 3) && any (W.onset < t0 + 1.5 / c.sfreq)
    % (A clipped onset on the first sample would tie with one drawn there.)
    return;
  end
  for r = rows
    A.onset(end + 1) = spans(r, 1);
    A.duration(end + 1) = spans(r, 2) - spans(r, 1);
    A.description{end + 1} = sprintf ('edge %d', r);
    A.ch_names{end + 1} = cell (1, 0);
  end
end

function x = expected_cut (c)
  % The channels (x.idx), the columns (x.start + 1 to x.stop) and the
  % annotations written, as qel_write_raw and Raw.save take the options.
  o = struct ('picks', 1:numel (c.names), 'tmin', 0, 'tmax', [], 'drop_small_buffer', false);
  for k = 1:2:numel (c.cut)
    o.(c.cut{k}) = c.cut{k + 1};
  end
  x.idx = o.picks;
  if iscell (x.idx)
    x.idx = find (ismember (c.names, x.idx));
  end
  x.start = floor (o.tmin * c.sfreq);
  x.stop = c.n;
  if ~isempty (o.tmax)
    t = o.tmax * c.sfreq;
    r = round (t);
    if abs (t - fix (t)) == 0.5
      r = 2 * round (t / 2);
    end
    x.stop = min (r + 1, c.n);
  end
  if o.drop_small_buffer && x.stop - x.start > c.buffer
    x.stop = x.start + c.buffer * floor ((x.stop - x.start) / c.buffer);
  end
  x.first = c.first + x.start;
  x.n = x.stop - x.start;
  x.names = c.names(x.idx);
  % Channels not written leave the annotations limited to them; one left
  % with none is not written.
  A = c.annot;
  keep = true (1, numel (A.onset));
  for k = 1:numel (A.onset)
    was = A.ch_names{k};
    A.ch_names{k} = was(ismember (was, x.names));
    keep(k) = isempty (was) || ~isempty (A.ch_names{k});
  end
  [x.annot, x.unsorted] = cropped (subset (A, keep), x.first / c.sfreq, (x.first + x.n) / c.sfreq);
end

function [A, U] = cropped (A, t0, t1)
  % What the readers keep of annotations, as MNE-Python's crop: those
  % that overlap [t0, t1], clipped to it, sorted by onset and duration
  % (ties in the order written, itself so sorted); U in the order before
  % the clipping.
  A = subset (A, sorted (A));
  ends = A.onset + A.duration;
  keep = ~(A.onset > t1 | ends < t0);
  A.onset = max (A.onset, t0);
  A.duration = min (ends, t1) - A.onset;
  U = subset (A, keep);
  A = subset (U, sorted (U));
end

function order = sorted (A)
  [~, order] = sortrows ([A.onset; A.duration]');
  order = reshape (order, 1, []);
end

function A = subset (A, k)
  % (Rows however k is shaped: one item indexed by false gives 0 x 0.)
  A.onset = reshape (A.onset(k), 1, []);
  A.duration = reshape (A.duration(k), 1, []);
  A.description = reshape (A.description(k), 1, []);
  A.ch_names = reshape (A.ch_names(k), 1, []);
end

function [entries, nparts, c] = raw_case (c)
  % Write the case, read it back with our readers; the entry for MNE-Python.
  opts = [{'fmt', c.fmt, 'buffer_size_sec', c.buffer_sec}, c.cut];
  x = expected_cut (c);
  if c.nparts > 1
    opts = [opts, {'split_size', c.split, 'split_naming', c.naming}];
  end
  raw = struct ('data', c.X, 'info', c.info, 'first_samp', c.first, 'annotations', c.annot);
  lastwarn ('');
  qel_write_raw (c.file, raw, opts{:});
  [msg, id] = lastwarn ();
  % A channel written as zeros only is warned of, as it should be.
  assert (isempty (id) || strcmp (id, 'qel_core:precisionLost'), 'qel_write_raw warned %s: %s', id, msg);
  on_disk = dir (c.folder);
  on_disk = sort ({on_disk(~[on_disk.isdir]).name});
  nparts = numel (on_disk);
  assert (c.nparts > 1 || nparts == 1, '%d files for one part: %s', nparts, strjoin (on_disk, ' '));
  assert (nparts <= 7, '%d parts, wanted about %d', nparts, c.nparts);
  if nparts > 1 && strcmp (c.naming, 'bids')
    assert (all (~cellfun (@isempty, regexp (on_disk, '_split-\d\d_raw\.fif'))), 'bids names: %s', strjoin (on_disk, ' '));
  end

  % The first part: F, or with bids names in parts its split-01.
  if ~exist (c.file, 'file')
    c.file = fullfile (c.folder, on_disk{1});
  end
  R = qel_read_raw (c.file);
  c.x = x;
  nchan = numel (x.idx);
  assert (isa (R.data, 'double') && isreal (R.data) && isequal (size (R.data), [nchan, x.n]), ...
          'qel_read_raw gives %s %s, wanted double %s', class (R.data), mat2str (size (R.data)), mat2str ([nchan, x.n]));
  assert (numel (R.filenames) == nparts, 'qel_read_raw follows %d of the %d parts', numel (R.filenames), nparts);
  assert (isequal (R.first_samp, x.first), 'first_samp %g, wanted %g', R.first_samp, x.first);
  assert (isequal (R.ch_names, x.names), 'ch_names %s', strjoin (R.ch_names, ','));
  want = stored_values (c);
  want = want(x.idx, x.start + 1:x.stop);
  if ~isequaln (R.data, want)
    bad = find (~(R.data == want | isnan (R.data) & isnan (want)), 1);
    [r, s] = ind2sub (size (want), bad);
    error ('e2e:fuzz', 'sample (%d, %d) reads %.17g, wanted %.17g (written %.17g, cal %.17g)', r, s, ...
           R.data(r, s), want(r, s), c.X(x.idx(r), x.start + s), c.info.chs(x.idx(r)).cal);
  end
  assert (isequal (size (R.times), [1, x.n]) && abs (R.times(end) - (x.n - 1) / c.sfreq) < 1e-6 * max (1, x.n / c.sfreq), ...
          'times %s', mat2str (size (R.times)));

  info = qel_read_info (c.file);
  check_info (info, c, x);
  A = qel_read_annotations (c.file);
  unsorted = check_annotations (A, x.annot, c.date, x.unsorted);
  assert (isequaln (R.annotations, A), 'qel_read_raw and qel_read_annotations give other annotations');

  base = fullfile (c.folder, 'ours');
  write_bin ([base, '.bin'], R.data);
  write_bin ([base, '_annot.bin'], [A.onset; A.duration]);
  s = single ([info.sfreq, info.highpass, info.lowpass]);
  e = struct ('kind', 'raw', 'file', c.file, 'nparts', nparts, 'bin', [base, '.bin'], ...
                     'annot_bin', [base, '_annot.bin'], 'nchan', nchan, 'n_times', x.n, 'first_samp', x.first, ...
                     'ch_names', {x.names}, 'bads', {info.bads}, 'meas_date', info.meas_date, ...
                     'sfreq', double (s(1)), 'highpass', double (s(2)), 'lowpass', double (s(3)), ...
                     'line_freq', info.line_freq, 'cal', [info.chs.cal], 'kind_codes', [info.chs.kind], ...
                     'description', {A.description}, 'annot_ch_names', {A.ch_names}, 'orig_time', A.orig_time, ...
                     'projs', {num2cell(info.projs)});
  if unsorted
    e.known = 'annotations clipped at the start are not sorted again';
  end
  entries = {e};
end

function want = stored_values (c)
  % What the format keeps of c.X: Raw.save divides by cal (range 1 for
  % floats) and the reader multiplies by cal as float32.
  cal = reshape ([c.info.chs.cal], [], 1);
  cal_s = double (single (cal));
  switch c.fmt
    case 'single'
      want = bsxfun (@times, double (single (bsxfun (@rdivide, c.X, cal))), cal_s);
    case 'double'
      want = bsxfun (@times, bsxfun (@rdivide, c.X, cal), cal_s);
    otherwise
      want = bsxfun (@times, c.K, cal_s);
  end
end

function check_info (info, c, x)
  % qel_read_info gives the info of the channels written, with what FIFF
  % stores as single rounded so, and the data's first and last samples.
  want = c.info;
  want.chs = want.chs(x.idx);
  want.ch_names = x.names;
  want.nchan = numel (x.idx);
  want.bads = reshape (want.bads(ismember (want.bads, x.names)), 1, []);
  for key = {'sfreq', 'highpass', 'lowpass', 'line_freq'}
    want.(key{1}) = double (single (want.(key{1})));
  end
  for k = 1:numel (want.projs)
    want.projs(k).data = double (single (want.projs(k).data));
  end
  for k = 1:numel (want.chs)
    want.chs(k).cal = double (single (want.chs(k).cal));
    want.chs(k).scanno = k;
  end
  want.first_samp = x.first;
  want.last_samp = x.first + x.n - 1;
  % New ids, as MNE-Python makes them.
  want.file_id = info.file_id;
  want.meas_id = info.meas_id;
  keys = fieldnames (want);
  assert (isequal (sort (fieldnames (info)), sort (keys)), 'qel_read_info gives the fields %s', ...
          strjoin (fieldnames (info)', ', '));
  for k = 1:numel (keys)
    assert (isequaln (info.(keys{k}), want.(keys{k})), 'qel_read_info: info.%s is %s, wanted %s', keys{k}, ...
            disp_of (info.(keys{k})), disp_of (want.(keys{k})));
  end
end

function unsorted = check_annotations (A, W, date, U)
  % The annotations expected (W), each onset and end to the float32 the
  % file holds them as (onsets kept to the microsecond as MNE forms
  % them).  U: the same in the order they had before the readers clipped
  % them at the start of the data (a known fault: MNE-Python sorts them
  % again); unsorted says that A is in that order.
  n = numel (W.onset);
  if n == 0 && isequal (size (A.onset), [0, 0]) && isequal (size (A.description), [0, 0]) ...
     && isequal (size (A.ch_names), [0, 0])
    known_fault ('qel_read_annotations gives 0 x 0 fields, not 1 x 0, when every annotation lies outside the data');
    A.onset = zeros (1, 0);
    A.duration = zeros (1, 0);
    A.description = cell (1, 0);
    A.ch_names = cell (1, 0);
  end
  assert (isequal (size (A.onset), [1, n]) && isequal (size (A.duration), [1, n]) && isa (A.onset, 'double') ...
          && isa (A.duration, 'double'), '%s annotations read back, wanted %d', mat2str (size (A.onset)), n);
  assert (isequal (A.orig_time, date), 'annotations.orig_time %s, wanted %s', mat2str (A.orig_time), mat2str (date));
  unsorted = false;
  msg = differ (A, W);
  if ~isempty (msg) && nargin > 3 && isempty (differ (A, U))
    unsorted = true;
    known_fault (['qel_read_annotations keeps annotations clipped at the start of the data in their order before ', ...
                  'the clipping; MNE-Python sorts them again by onset and duration']);
    return;
  end
  assert (isempty (msg), '%s', msg);
end

function msg = differ (A, W)
  % How A differs from W (empty: it does not), in order.
  msg = '';
  if ~isequal (A.description, W.description)
    msg = sprintf ('descriptions %s, wanted %s', strjoin (A.description, '|'), strjoin (W.description, '|'));
    return;
  end
  for k = 1:numel (W.onset)
    if ~isequal (A.ch_names{k}, W.ch_names{k})
      msg = sprintf ('annotation %d: channels %s, wanted %s', k, strjoin (A.ch_names{k}, ','), ...
                     strjoin (W.ch_names{k}, ','));
      return;
    end
  end
  ends = W.onset + W.duration;
  tol = 2 * double (eps (single (max ([abs(ends), 1])))) + 2e-6;
  if ~(all (abs (A.onset - W.onset) <= tol) && all (abs (A.onset + A.duration - ends) <= 2 * tol))
    msg = sprintf ('annotations at %s for %s, wanted %s for %s', mat2str (A.onset, 9), mat2str (A.duration, 9), ...
                   mat2str (W.onset, 9), mat2str (W.duration, 9));
  end
end

function entries = epochs_case (c)
  % Epochs of the file just written (its channels and samples: c.x), in
  % parts; their average.
  entries = {};
  nev = randi ([2, 40]);
  samples = c.x.first + sort (randperm (c.x.n, min (nev, c.x.n))) - 1;
  codes = pick ({1, [1, 2], [1, 2, 7]});
  which = codes(randi (numel (codes), 1, numel (samples)));
  ev = [samples(:), zeros(numel (samples), 1), which(:)];
  % MNE's default baseline (None, 0) needs more than one sample.
  tmin = -randi ([1, 5]) / c.sfreq;
  tmax = randi ([0, 12]) / c.sfreq;
  args = {};
  if rand () < 0.5
    args = {'baseline', []};
    tmin = tmin + 1 / c.sfreq;
  end
  try
    ep = qel_epochs (c.file, ev, tmin, tmax, args{:});
  catch err
    % Every event can fall outside the data or in a bad annotation, and
    % the projectors leave no dimension of the good channels (as in MNE).
    if any (strcmp (err.identifier, {'qel_core:noMatchingEvents', 'qel_core:noEpochs', 'qel_core:projNoComponents'}))
      return;
    end
    rethrow (err);
  end
  if isempty (ep.selection)
    return;
  end
  % Single or double, plain or .gz, neuromag or bids names.
  fmt = pick ({'single', 'double'});
  ext = pick ({'.fif', '.fif', '.fif.gz'});
  naming = pick ({'neuromag', 'bids'});
  f = fullfile (c.folder, sprintf ('c%03d_epo%s', c.j, ext));
  nchan = numel (c.x.idx);
  bytes = 4 * (1 + strcmp (fmt, 'double')) * nchan * numel (ep.times) * numel (ep.selection);
  split = 2 ^ 20 + 4000 + ceil (bytes / pick ({1, 2, 3}));
  for attempt = 1:20
    try
      qel_write_epochs (f, ep, 'split_size', split, 'fmt', fmt, 'split_naming', naming);
      break;
    catch err
      % Too small for the info and one epoch: the writer says how much.
      need = regexp (err.message, 'at least (\d+) bytes', 'tokens', 'once');
      if isempty (need) || attempt == 20
        rethrow (err);
      end
      split = str2double (need{1}) + 1000 * attempt;
    end
  end
  parts = dir (fullfile (c.folder, '*_epo*.fif*'));
  if ~exist (f, 'file')
    f = fullfile (c.folder, parts(1).name);
  end
  E = qel_read_epochs (f, 'proj', false);
  assert (isa (E.data, 'double') && isequal (size (E.data), size (ep.data)), 'qel_read_epochs gives %s %s, wanted %s', ...
          class (E.data), mat2str (size (E.data)), mat2str (size (ep.data)));
  assert (isequal (E.events, ep.events) && isequal (E.selection, ep.selection) && isequal (E.event_id, ep.event_id) ...
          && isequal (E.drop_log, ep.drop_log), 'epochs in %d part(s): events, selection, event_id or drop_log', numel (parts));
  if strcmp (fmt, 'double')
    near (E.data, ep.data, 'epochs', 2 ^ -52);
  else
    near (E.data, ep.data, 'epochs', 2 ^ -23);
  end
  base = fullfile (c.folder, 'ours_epo');
  write_bin ([base, '.bin'], E.data);
  write_bin ([base, '_cut.bin'], ep.data);
  % For mne.Epochs of the raw file too: the events given and how.
  entries{1} = struct ('kind', 'epochs', 'file', f, 'nparts', numel (parts), 'bin', [base, '.bin'], ...
                       'shape', [size(E.data, 1), size(E.data, 2), size(E.data, 3)], 'events', E.events, ...
                       'selection', E.selection - 1, 'baseline', E.baseline, 'raw', c.file, 'cut_bin', ...
                       [base, '_cut.bin'], 'all_events', ev, 'tmin', tmin, 'tmax', tmax, 'no_baseline', ...
                       ~isempty (args), 'drop_log', {ep.drop_log}, 'projected', ~isempty (c.info.projs));

  % The default picks the data channels, which a case may lack.
  picks = {'picks', 'all'};
  if any (ismember (c.types(c.x.idx), {'mag', 'grad', 'eeg', 'seeg', 'ecog', 'dbs'})) && rand () < 0.5
    picks = {};
  end
  % One average, or one per event name (those with epochs: a set of
  % none has nave 0, which no file holds), mean or median.
  by_type = rand () < 0.5;
  was = warning ('off', 'qel_core:emptyEvoked');
  evk = qel_average (ep, picks{:}, 'by_event_type', by_type, 'method', pick ({'mean', 'median'}));
  warning (was);
  evk = evk([evk.nave] > 0);
  f = fullfile (c.folder, sprintf ('c%03d-ave%s', c.j, pick ({'.fif', '.fif.gz'})));
  qel_write_evoked (f, evk);
  V = qel_read_evoked (f);
  assert (numel (V) == numel (evk), 'qel_read_evoked: %d set(s), wanted %d', numel (V), numel (evk));
  sets = cell (1, numel (V));
  for k = 1:numel (V)
    assert (isa (V(k).data, 'double') && isequal (size (V(k).data), size (evk(k).data)) ...
            && isequal (V(k).nave, evk(k).nave) && isequal (V(k).first, evk(k).first) ...
            && isequal (V(k).last, evk(k).last), 'qel_read_evoked: set %d, data %s, nave %d', k, ...
            mat2str (size (V(k).data)), V(k).nave);
    near (V(k).data, evk(k).data, 'evoked', 2 ^ -23);
    same_comment (V(k).comment, evk(k).comment);
    bin = fullfile (c.folder, sprintf ('ours_ave%d.bin', k));
    write_bin (bin, V(k).data);
    sets{k} = struct ('bin', bin, 'shape', size (V(k).data), 'nave', V(k).nave, 'first', V(k).first, ...
                      'last', V(k).last, 'comment', evk(k).comment);
  end
  entries{2} = struct ('kind', 'evoked', 'file', f, 'sets', {sets});
end

function same_comment (got, want)
  % The comment written, read back.  qel_average gives a mix of events
  % with a times sign, in UTF-8; the file holds it as Latin-1, which
  % qel_read_evoked gives as it is (a known fault: see known_fault).
  if isequal (got, want)
    return;
  end
  latin1 = native2unicode (uint8 (got), 'latin1');
  assert (isequal (latin1, want), 'qel_read_evoked gives the comment %s, wanted %s', mat2str (double (got)), ...
          mat2str (double (want)));
  known_fault ('qel_read_evoked gives a comment beyond ASCII as its Latin-1 bytes, not in UTF-8 as qel_average makes it');
end

function known_fault (what, example)
  % A fault this test found once, and which was fixed: back, it fails
  % the test, with its first example.
  if nargin > 1
    what = sprintf ('%s (e.g. %s)', what, example);
  end
  error ('test_write_fuzz:fault', 'a fault found before is back: %s', what);
end

function near (got, want, what, tol)
  % Stored over cal as float32 (tol 2^-23) or float64 (2^-52): within
  % the rounding of each value (the division by cal too).
  ok = abs (got - want) <= tol * abs (want) | got == want | isnan (got) & isnan (want);
  if tol >= eps ('single')
    % Beyond float32, single files hold an infinity, as MNE-Python's.
    ok = ok | isinf (got) & sign (got) == sign (want) & abs (want) > realmax ('single') / 2;
  end
  if ~all (ok(:))
    k = find (~ok, 1);
    error ('e2e:fuzz', '%s value %d reads %.17g, wanted %.17g', what, k, got(k), want(k));
  end
end

function write_bin (f, X)
  fid = fopen (f, 'w', 'ieee-le');
  fwrite (fid, X, 'double');
  fclose (fid);
end

function x = pick (choices)
  % One of a cell's items (or a vector's), at random.
  if iscell (choices)
    x = choices{randi (numel (choices))};
  else
    x = choices(randi (numel (choices)));
  end
end

function s = describe (c)
  s = sprintf (['%d channels (%s), sfreq %.17g, %d samples, buffer %d, first %d, date %s, fmt %s, gz %d, ', ...
                '%d part(s) asked (%s), annotations at %s for %s, options %s'], numel (c.names), strjoin (c.types, ' '), ...
               c.sfreq, c.n, c.buffer, c.first, mat2str (c.date), c.fmt, c.gz, c.nparts, c.naming, ...
               mat2str (c.annot.onset, 17), mat2str (c.annot.duration, 17), disp_of (c.cut));
end

function s = disp_of (x)
  s = strtrim (evalc ('disp (x)'));
end

function confirm_rmdir (d)
  confirm_recursive_rmdir (false);
  rmdir (d, 's');
end
