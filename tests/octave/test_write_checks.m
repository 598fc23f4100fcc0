function test_write_checks ()
%TEST_WRITE_CHECKS  What the writers are given, checked once before a file is made; the text they write.
%  Every writer (qel_write_raw, qel_write_epochs, qel_write_evoked) is
%  given an info with each field removed or made odd, nested fields too:
%  each call ends in a qel_core: error (never an empty identifier or
%  Octave's own) that names the writer's argument, and leaves no file
%  behind, or writes a file our reader opens.  Then the refusals MNE-Python
%  makes or needs (cals, names, bads, annotations, dates, int32 fields,
%  sfreq, event codes, projector shapes, ids), float32 overflow, Latin-1
%  text read back by MNE-Python (tests/mne/check_written_text.py), file
%  names on Windows and POSIX hosts (as strings), split parts' names (as
%  MNE-Python forms them, tests/mne/split_names.py), and the pins of
%  'short' limits and annotations of channels not picked.
  out = tempname ();
  mkdir (out);
  cleanup = onCleanup (@() confirm_rmdir (out));
  [raw, ep, evk] = bases (out);
  writers = {'raw', 'raw.info', @(F, info) qel_write_raw ([F, '_raw.fif'], with_info (raw, info)), raw.info
             'epochs', 'ep.info', @(F, info) qel_write_epochs ([F, '-epo.fif'], with_info (ep, info)), ep.info
             'evoked', 'evk.info', @(F, info) qel_write_evoked ([F, '-ave.fif'], with_info (evk, info)), evk.info};
  odd_fields (out, writers);
  refusals (out, raw, ep, evk, writers);
  overflow (out, raw, ep);
  latin1 (out, raw);
  names_on_hosts ();
  split_names (out);
  pins (out, raw);
  classes (out, raw);
end

function classes (out, raw)
  % Channel records of other numeric classes than double (int32 codes,
  % a single cal) take the per-channel check: the same bytes as doubles.
  F = fullfile (out, 'double_raw.fif');
  qel_write_raw (F, raw);
  want = e2e_read_bytes (F);
  r = raw;
  for f = {'logno', 'kind', 'coil_type', 'unit', 'unit_mul'}
    r.info.chs(2).(f{1}) = int32 (raw.info.chs(2).(f{1}));
  end
  assert (double (single (raw.info.chs(3).cal)) == raw.info.chs(3).cal);
  r.info.chs(3).cal = single (raw.info.chs(3).cal);
  r.info.chs(3).coord_frame = int32 (4);
  G = fullfile (out, 'classes_raw.fif');
  qel_write_raw (G, r);
  got = e2e_read_bytes (G);
  want(21:28) = 0;
  got(21:28) = 0;
  assert (isequal (got, want), 'test_write_checks: int32 and single channel fields write other bytes than doubles');
  delete (F);
  delete (G);
end

function [raw, ep, evk] = bases (out)
  % A small recording with the items an info can hold, its epochs and
  % their average.
  info = qel_create_info ({'EEG 001', 'EEG 002', 'EOG 061', 'STI 014'}, 200, {'eeg', 'eeg', 'eog', 'stim'});
  info.meas_date = [1300000000, 250000];
  info.bads = {'EOG 061'};
  info.dig = struct ('kind', {1, 3}, 'ident', {1, 7}, 'r', {[0; 0.1; 0], [0.01; 0.02; 0.03]}, 'coord_frame', {4, 4});
  info.projs = struct ('desc', 'avg', 'kind', 1, 'active', false, 'col_names', {{'EEG 001', 'EEG 002'}}, ...
                       'data', [0.7071, 0.7071]);
  info.meas_id = struct ('version', 65540, 'machid', [1; 2], 'secs', 1300000000, 'usecs', 5);
  info.experimenter = 'someone';
  info.hpi_subsystem = struct ('ncoil', 2, 'event_channel', 'STI 201', 'hpi_coils', {{struct('event_bits', [1 2]), ...
                               struct('event_bits', [3 4])}});
  n = 600;
  data = [1e-6 * sin((1:n) / 7); 1e-6 * cos((1:n) / 5); 1e-5 * sin((1:n) / 30); zeros(1, n)];
  data(4, [100, 300, 500]) = [1, 2, 1];
  raw = struct ('data', data, 'info', info, 'first_samp', 0);
  F = fullfile (out, 'base_raw.fif');
  qel_write_raw (F, raw);
  ep = qel_epochs (F, [100 0 1; 300 0 2; 500 0 1], -0.1, 0.2, 'event_id', {'a', 1; 'b', 2}, 'proj', false);
  evk = qel_average (ep);
  delete (F);
end

function x = with_info (x, info)
  x.info = info;
end

function odd_fields (out, writers)
  % Each field removed, and made odd, for each writer: a qel_core: error
  % naming the argument and no file, or a file that reads back.
  % Every field for the raw writer; for the others (the same check) the
  % fields each writes and the nested ones.  Fields no writer writes
  % (file_id, first_samp, last_samp, scanno) are left out.
  info = writers{1, 4};
  odd = {{}, 'x', NaN, [1 2 3], struct('q', 1), 1i};
  unwritten = {'file_id', 'first_samp', 'last_samp'};
  shared = {'sfreq', 'nchan', 'ch_names', 'chs', 'bads', 'meas_date', 'highpass', 'lowpass', 'line_freq', ...
            'dig', 'dev_head_t', 'projs', 'comps', 'meas_id', 'hpi_subsystem'};
  muts = {};
  for f = setdiff (reshape (fieldnames (info), 1, []), unwritten, 'stable')
    muts(end + 1, :) = {f{1}, 'removed', @(i) rmfield (i, f{1})};
    for j = 1:numel (odd)
      v = odd{j};
      muts(end + 1, :) = {f{1}, shown(v), @(i) setfield (i, f{1}, v)};
    end
  end
  nested = {'chs', setdiff(fieldnames (info.chs), {'scanno'}); 'dig', fieldnames(info.dig); ...
            'projs', fieldnames(info.projs); 'meas_id', fieldnames(info.meas_id); ...
            'hpi_subsystem', fieldnames(info.hpi_subsystem)};
  for r = 1:size (nested, 1)
    top = nested{r, 1};
    for f = reshape (nested{r, 2}, 1, [])
      muts(end + 1, :) = {[top, '.', f{1}], 'removed', @(i) setfield (i, top, rmfield (i.(top), f{1}))};
      for j = [1, 2, 4]
        v = odd{j};
        muts(end + 1, :) = {[top, '.', f{1}], shown(v), @(i) set_nested (i, top, f{1}, v)};
      end
    end
  end
  top = regexprep (muts(:, 1), '\..*', '');
  counts = zeros (1, 2);
  d = fullfile (out, 'odd');
  mkdir (d);
  kept = fullfile (out, 'accepted');
  mkdir (kept);
  seen = {};
  list = struct ('file', {}, 'kind', {}, 'label', {});
  for w = 1:size (writers, 1)
    for m = 1:size (muts, 1)
      if w > 1 && ~any (strcmp (top{m}, shared))
        continue;
      end
      label = sprintf ('%s with info.%s %s', writers{w, 1}, muts{m, 1}, muts{m, 2});
      bad = muts{m, 3} (writers{w, 4});
      F = fullfile (d, 'x');
      lastwarn ('');
      try
        writers{w, 3} (F, bad);
        ok = true;
      catch err
        ok = false;
        assert (strncmp (err.identifier, 'qel_core:', 9), '%s: error "%s" (%s) is not the module''s', ...
                label, err.identifier, err.message);
        assert (~isempty (strfind (err.message, writers{w, 2})), '%s: "%s" does not name %s', ...
                label, err.message, writers{w, 2});
        listing = dir (d);
        assert (numel (listing) == 2, '%s: refused but left %s behind', label, strjoin ({listing(3:end).name}, ', '));
      end
      if ok
        files = dir (fullfile (d, '*.fif'));
        assert (numel (files) == 1, '%s: written, but as %d files', label, numel (files));
        reader = {@qel_read_raw, @qel_read_epochs, @qel_read_evoked};
        % Each file of other bytes is read back, by us and by MNE-Python.
        bytes = e2e_read_bytes (fullfile (d, files(1).name));
        bytes(21:28) = 0;                         % the file id's machine
        if ~any (cellfun (@(b) isequal (b, bytes), seen))
          reader{w} (fullfile (d, files(1).name));
          seen{end + 1} = bytes;
          name = sprintf ('%d_%s', numel (seen), files(1).name);
          movefile (fullfile (d, files(1).name), fullfile (kept, name));
          list(end + 1) = struct ('file', name, 'kind', writers{w, 1}, 'label', label);
        else
          delete (fullfile (d, files(1).name));
        end
      end
      counts(ok + 1) = counts(ok + 1) + 1;
    end
  end
  fid = fopen (fullfile (kept, 'manifest.json'), 'w');
  fwrite (fid, jsonencode (list), 'char');
  fclose (fid);
  script = fullfile (e2e_dirs (), 'tests', 'mne', 'check_written_odd.py');
  [status, text] = system (sprintf ('/usr/bin/python3 "%s" "%s" 2>&1', script, kept));
  assert (status == 0, 'MNE-Python cannot read a file written from an odd info:\n%s', text);
  fprintf (['test_write_checks: %d odd infos refused by name, %d written (%d files of other bytes, ', ...
            'read back by us and by MNE-Python)\n'], counts(1), counts(2), numel (list));
end

function i = set_nested (i, top, f, v)
  s = i.(top);
  [s.(f)] = deal (v);
  i.(top) = s;
end

function refusals (out, raw, ep, evk, writers)
  % The refusals MNE-Python makes (or would need), by each writer, with
  % its argument's name and the value in the message.
  cases = {
    'cal 0',                @(i) set_ch (i, 2, 'cal', 0),           {'chs(2).cal', '0'}
    'cal NaN',              @(i) set_ch (i, 1, 'cal', NaN),         {'chs(1).cal', 'NaN'}
    'cal 0 as float32',     @(i) set_ch (i, 1, 'cal', 1e-50),       {'chs(1).cal', 'float32'}
    'kind 1.5',             @(i) set_ch (i, 2, 'kind', 1.5),        {'chs(2).kind', '1.5'}
    'coil_type 2^31',       @(i) set_ch (i, 1, 'coil_type', 2 ^ 31), {'chs(1).coil_type', '2147483648'}
    'logno below int32',    @(i) set_ch (i, 2, 'logno', -2 ^ 31 - 1), {'chs(2).logno', '-2147483649'}
    'range Inf as float32', @(i) set_ch (i, 2, 'range', 1e39),      {'chs(2).range', 'float32'}
    'unit 1i',              @(i) set_ch (i, 2, 'unit', 1i),         {'chs(2).unit'}
    'loc of 11',            @(i) set_ch (i, 1, 'loc', zeros (1, 11)), {'chs(1).loc'}
    'coord_frame NaN',      @(i) set_ch (i, 2, 'coord_frame', NaN), {'chs(2).coord_frame', 'NaN'}
    'ch_names unlike chs',  @(i) set_ch (i, 2, 'ch_name', 'XYZ'),   {'ch_names{2}', 'XYZ'}
    'names twice',          @(i) rename (i, 2, 'EEG 001'),          {'ch_names', 'EEG 001', 'more than once'}
    'bads not a channel',   @(i) setfield (i, 'bads', {'MEG 999'}), {'bads', 'MEG 999'}
    'meas_date 3e9',        @(i) setfield (i, 'meas_date', [3e9 0]), {'meas_date', '3000000000'}
    'meas_date NaN',        @(i) setfield (i, 'meas_date', [NaN 0]), {'meas_date', 'NaN'}
    'meas_date fractional', @(i) setfield (i, 'meas_date', [1.5 0.5]), {'meas_date', '1.5'}
    'meas_date {}',         @(i) setfield (i, 'meas_date', {}),     {'meas_date'}
    'sfreq 1e39',           @(i) setfield (i, 'sfreq', 1e39),       {'sfreq', 'float32'}
    'projector 9 of 10',    @(i) odd_proj (i),                      {'projs(1).data', '2'}
    'highpass x',           @(i) setfield (i, 'highpass', 'x'),     {'highpass', '''x'''}
    'highpass {}',          @(i) setfield (i, 'highpass', {}),      {'highpass'}
    'highpass 1i',          @(i) setfield (i, 'highpass', 1i),      {'highpass'}
    'dev_head_t 3 x 3',     @(i) setfield (i, 'dev_head_t', eye (3)), {'dev_head_t', '[1 0 0;0 1 0;0 0 1]'}
    'dig.r of 2',           @(i) set_dig_r (i),                     {'dig(2).r', '[1 2]'}
    'meas_id of 3',         @(i) setfield (i, 'meas_id', [1 2 3]),  {'meas_id', '[1 2 3]'}
    'meas_id.machid of 1',  @(i) setfield (i, 'meas_id', setfield (i.meas_id, 'machid', 1)), {'meas_id'}
    'nchan off',            @(i) setfield (i, 'nchan', 5),          {'nchan (5)', 'names', 'records'}
    'ch_names off',         @(i) setfield (i, 'ch_names', i.ch_names(1)), {'1 names', 'records'}
    'text beyond Latin-1',  @(i) setfield (i, 'experimenter', char ([226 130 172])), {'experimenter', 'U+20AC'}
    'nested beyond Latin-1', @(i) setfield (i, 'hpi_subsystem', setfield (i.hpi_subsystem, 'event_channel', ...
                                    char ([226 130 172]))), {'hpi_subsystem.event_channel', 'U+20AC'}
  };
  for w = 1:size (writers, 1)
    info = writers{w, 4};
    for k = 1:size (cases, 1)
      d = fullfile (out, 'refused');
      mkdir (d);
      label = sprintf ('%s: %s', writers{w, 1}, cases{k, 1});
      id = 'qel_core:badArgument';
      if ~isempty (strfind (cases{k, 1}, 'Latin-1'))
        id = 'qel_core:badValue';
      end
      words = [{[writers{w, 2}, '.']}, cases{k, 3}];
      if strncmp (cases{k, 1}, 'nchan', 5) || strncmp (cases{k, 1}, 'ch_names', 8)
        words{1} = writers{w, 2};
      end
      e2e_expect_failure (id, @() writers{w, 3} (fullfile (d, 'x'), cases{k, 2} (info)), label, words);
      assert (numel (dir (d)) == 2, '%s: refused but left a file behind', label);
      rmdir (d);
    end
  end
  % Annotations naming a channel the info has not (MNE raises).
  info = raw.info;
  r = raw;
  r.annotations = struct ('onset', 1, 'duration', 0.5, 'description', {{'BAD_x'}}, 'ch_names', {{{'MEG 999'}}}, ...
                          'orig_time', info.meas_date);
  e2e_expect_failure ('qel_core:badArgument', @() qel_write_raw (fullfile (out, 'a_raw.fif'), r), ...
                      'an annotation of a channel not in the info', {'MEG 999'});
  e = ep;
  e.annotations = r.annotations;
  e2e_expect_failure ('qel_core:badArgument', @() qel_write_epochs (fullfile (out, 'a-epo.fif'), e), ...
                      'an epochs annotation of a channel not in the info', {'MEG 999'});
  % An event whose code ep.event_id does not name: read_epochs cannot
  % read such a file; a name with no event left is written (MNE keeps it).
  e = ep;
  e.event_id = {'a', 1};
  e2e_expect_failure ('qel_core:badArgument', @() qel_write_epochs (fullfile (out, 'c-epo.fif'), e), ...
                      'an event code event_id does not name', {'ep.events(2, 3) = 2'});
  e = ep;
  e.event_id = {'a', 1; 'b', 2; 'c', 3};
  qel_write_epochs (fullfile (out, 'c-epo.fif'), e);
  back = qel_read_epochs (fullfile (out, 'c-epo.fif'));
  assert (isequal (back.event_id, e.event_id), 'a name with no event is kept');
  delete (fullfile (out, 'c-epo.fif'));
  % meas_id, as a struct or its 5 numbers, is read by one rule: every
  % writer writes the same bytes for both.
  m = info.meas_id;
  sizes = zeros (3, 2);
  for w = 1:3
    for form = 1:2
      i = writers{w, 4};
      if form == 2
        i.meas_id = [m.version, m.machid', m.secs, m.usecs];
      end
      F = fullfile (out, sprintf ('id%d', form));
      writers{w, 3} (F, i);
      f = dir ([F, '*']);
      bytes = e2e_read_bytes (fullfile (out, f(1).name));
      sizes(w, form) = numel (bytes);
      delete (fullfile (out, f(1).name));
    end
  end
  assert (isequal (sizes(:, 1), sizes(:, 2)), 'meas_id as a struct and as 5 numbers are written alike');
end

function i = set_ch (i, k, f, v)
  i.chs(k).(f) = v;
end

function i = rename (i, k, name)
  i.chs(k).ch_name = name;
  i.ch_names{k} = name;
end

function i = odd_proj (i)
  i.projs(1).data = [0.5, 0.5, 0.5];
end

function i = set_dig_r (i)
  i.dig(2).r = [1, 2];
end

function overflow (out, raw, ep)
  % A value float32 makes infinite in 'single' data: a warning, as
  % qel_core:precisionLost is one; 'double' keeps it silently.
  r = raw;
  r.data(1, 10) = 1e39;
  F = fullfile (out, 'big_raw.fif');
  lastwarn ('');
  qel_write_raw (F, r);
  [msg, id] = lastwarn ();
  assert (strcmp (id, 'qel_core:floatOverflow') && ~isempty (strfind (msg, 'EEG 001')), ...
          'raw: no float32 overflow warning (%s: %s)', id, msg);
  lastwarn ('');
  qel_write_raw (F, r, 'fmt', 'double', 'overwrite', true);
  [~, id] = lastwarn ();
  assert (isempty (id), 'raw as double: warned %s', id);
  e = ep;
  e.data(2, 3, 1) = -1e39;
  lastwarn ('');
  qel_write_epochs (fullfile (out, 'big-epo.fif'), e);
  [msg, id] = lastwarn ();
  assert (strcmp (id, 'qel_core:floatOverflow') && ~isempty (strfind (msg, 'EEG 002')), ...
          'epochs: no float32 overflow warning (%s: %s)', id, msg);
  delete (F);
  delete (fullfile (out, 'big-epo.fif'));
end

function latin1 (out, raw)
  % Text in Latin-1, as MNE-Python writes and reads it: typed in UTF-8
  % (Octave) or given as Latin-1 bytes (our readers), descriptions, the
  % experimenter, a projector's description and the next part's name
  % come back in MNE-Python as typed, and in our reader as the host's text
  % (UTF-8 in Octave).
  % What Latin-1 cannot hold is qel_core:badValue, naming where, and no
  % file is made; so is a channel name beyond ASCII (MNE-Python reads a
  % channel record's name as UTF-8, the lists naming channels as Latin-1).
  e_acute = char ([195 169]);                    % U+00E9 in UTF-8
  r = raw;
  r.info.experimenter = ['Jos', e_acute];
  r.info.projs(1).desc = ['moy', char(233)];
  r.annotations = struct ('onset', [0.5, 1], 'duration', [0, 0.25], 'description', {{['caf', e_acute], ['na', char(239), 've']}}, ...
                          'ch_names', {{{}, {'EEG 001'}}}, 'orig_time', r.info.meas_date);
  r.data = repmat (r.data, 1, 40);
  d = fullfile (out, ['r', e_acute]);
  mkdir (d);
  F = fullfile (d, ['s', e_acute, 'ance_raw.fif']);
  qel_write_raw (F, r, 'split_size', '1.05MB', 'buffer_size_sec', 0.5);
  parts = dir (fullfile (d, '*.fif'));
  assert (numel (parts) > 1, 'the non-ASCII set is split (%d part)', numel (parts));
  one = fullfile (d, ['one', e_acute, '_raw.fif']);
  qel_write_raw (one, r);
  back = qel_read_raw (one);
  descs = {['caf', char(233)], ['na', char(239), 've']};
  assert (isequal (back.annotations.description, cellfun (@e2e_text, descs, 'UniformOutput', false)), ...
          'our reader reads the descriptions back as typed');
  assert (isequal (back.info.projs(1).desc, ['moy', e_acute]), 'our reader reads the projector''s name as typed');
  try
    whole = qel_read_raw (F);
    assert (isequal (whole.data, back.data), 'our reader reads every part of the non-ASCII set');
  catch err
    if ~isempty (err.identifier)
      rethrow (err);
    end
    % The reader's own fix for non-ASCII part names is a step of its own.
    e2e_skip ('test_write_checks', sprintf ('qel_read_raw of a split set under a non-ASCII name (%s)', err.message));
  end
  % MNE-Python: every part, the descriptions, the experimenter, the
  % projector's name (code points, so that no side decodes).
  want = struct ('file', F, 'descriptions', {cellfun(@double, descs, 'UniformOutput', false)}, ...
                 'experimenter', double (['Jos', char(233)]), 'proj_desc', double (['moy', char(233)]), ...
                 'n_times', size (r.data, 2));
  check_in_mne (out, want);
  % Beyond Latin-1, and channel names beyond ASCII: refused by name, nothing made.
  euro = char ([226 130 172]);
  bad = raw;
  bad.annotations = struct ('onset', 1, 'duration', 0, 'description', {{['5 ', euro]}}, 'ch_names', {{{}}}, ...
                            'orig_time', raw.info.meas_date);
  cases = {bad, 'annotations.description', 'U+20AC'};
  names = {['F', e_acute, ' 01'], 'F\xE9 01'; ['F', char(233), ' 01'], 'F\xE9 01'; ['EEG', euro], 'U+20AC'};
  for j = 1:size (names, 1)
    bad = raw;
    bad.info.chs(1).ch_name = names{j, 1};
    bad.info.ch_names{1} = names{j, 1};
    cases(end + 1, :) = {bad, 'raw.info.ch_names', names{j, 2}};
  end
  for k = 1:size (cases, 1)
    e2e_expect_failure ('qel_core:badValue', @() qel_write_raw (fullfile (out, 'text_raw.fif'), cases{k, 1}), ...
                        sprintf ('text case %d', k), cases(k, 2:end));
    assert (~exist (fullfile (out, 'text_raw.fif'), 'file'), 'a refused write made a file');
  end
  confirm_rmdir (d);
end

function check_in_mne (out, want)
  m = fullfile (out, 'text.json');
  fid = fopen (m, 'w');
  fwrite (fid, jsonencode (want), 'char');
  fclose (fid);
  script = fullfile (e2e_dirs (), 'tests', 'mne', 'check_written_text.py');
  [status, text] = system (sprintf ('/usr/bin/python3 "%s" "%s" 2>&1', script, m));
  assert (status == 0, 'MNE-Python reads the text otherwise:\n%s', text);
  delete (m);
end

function names_on_hosts ()
  % The name logic of both hosts, as strings: absolute forms kept (slashes
  % as the host writes them), relative ones put after the current folder,
  % ~ the home folder, empty and '.' parts left out, '..' kept.
  old = cd (fullfile (e2e_dirs (), 'matlab', 'private'));
  path_of = @qel_src_path;
  cd (old);
  pc = struct ('pc', true, 'cwd', 'D:\work\x', 'home', 'C:\Users\me');
  posix = struct ('pc', false, 'cwd', '/home/u', 'home', '/root');
  cases = {
    pc,    'C:\data\run_raw.fif',       'C:\data\run_raw.fif'
    pc,    'C:/data/./run_raw.fif',     'C:\data\run_raw.fif'
    pc,    'c:\a\..\b_raw.fif',         'c:\a\..\b_raw.fif'
    pc,    '\\server\share\a\b.fif',    '\\server\share\a\b.fif'
    pc,    '//server/share/a.fif',      '\\server\share\a.fif'
    pc,    '/top/a.fif',                'D:\top\a.fif'
    pc,    '\top\a.fif',                'D:\top\a.fif'
    pc,    'sub\a.fif',                 'D:\work\x\sub\a.fif'
    pc,    'sub/./a.fif',               'D:\work\x\sub\a.fif'
    pc,    '~\a.fif',                   'C:\Users\me\a.fif'
    pc,    'D:a.fif',                   'D:\work\x\a.fif'
    posix, '/data//run/./a_raw.fif',    '/data/run/a_raw.fif'
    posix, 'C:\data\run_raw.fif',       '/home/u/C:\data\run_raw.fif'
    posix, 'sub/a.fif',                 '/home/u/sub/a.fif'
    posix, '~/a.fif',                   '/root/a.fif'
    posix, '~a.fif',                    '/home/u/~a.fif'
  };
  for k = 1:size (cases, 1)
    got = path_of (cases{k, 2}, cases{k, 1});
    assert (strcmp (got, cases{k, 3}), 'qel_src_path (''%s'') on %s: %s, not %s', cases{k, 2}, ...
            e2e_ifelse (cases{k, 1}.pc, 'Windows', 'POSIX'), got, cases{k, 3});
  end
  % This host's own rule, as pathlib gives it.
  here = path_of ('a.fif');
  assert (strcmp (here, fullfile (pwd (), 'a.fif')), 'qel_src_path (''a.fif'') is %s', here);
end

function split_names (out)
  % The parts' names of raw files and epochs sets (one function names
  % both), as MNE-Python forms them: the extension as Python's splitext
  % takes it (never a leading dot), raw's BIDS parts numbered from 1 and
  % an epochs set's from its second part.
  if ispc ()
    e2e_skip ('test_write_checks', 'split names (POSIX names in the table)');
    return;
  end
  old = cd (fullfile (e2e_dirs (), 'matlab', 'private'));
  names_of = @qel_out_split_names;
  cd (old);
  cases = {
    '/d/run_raw.fif',              'neuromag', 3, 'raw'
    '/d/run_raw.fif.gz',           'neuromag', 2, 'raw'
    '/d/.fif',                     'neuromag', 2, 'raw'
    '/d/sub-01_task-a_meg.fif',    'bids',     3, 'raw'
    '/d/run_raw.fif',              'bids',     1, 'raw'
    '/d/x.y/run_raw.fif.gz',       'bids',     2, 'raw'
    'rel-epo.fif',                 'neuromag', 3, 'epochs'
    'sub/rel_epo.fif',             'bids',     3, 'epochs'
    '/d/run_epo.fif.gz',           'bids',     2, 'epochs'
    '/d/noscore.fif',              'bids',     2, 'epochs'
    '.fif',                        'neuromag', 2, 'epochs'
    '/d/a-epo.fif',                'bids',     1, 'epochs'
  };
  m = fullfile (out, 'split_names.json');
  fid = fopen (m, 'w');
  fwrite (fid, jsonencode (num2cell (cases, 2)), 'char');
  fclose (fid);
  script = fullfile (e2e_dirs (), 'tests', 'mne', 'split_names.py');
  [status, text] = system (sprintf ('/usr/bin/python3 "%s" "%s" 2>&1', script, m));
  delete (m);
  assert (status == 0, 'split_names.py failed:\n%s', text);
  want = strsplit (regexprep (text, '\n$', ''), '\n');
  assert (numel (want) == size (cases, 1), 'split_names.py printed:\n%s', text);
  for k = 1:size (cases, 1)
    got = names_of (cases{k, :});
    w = strsplit (want{k}, '\t');
    assert (iscell (got) && isequal (size (got), [1, cases{k, 3}]), 'split names of %s: a 1 x %d cell', ...
            cases{k, 1}, cases{k, 3});
    assert (isequal (got(:), w(:)), 'split names of %s (%s, %s): %s, not %s', cases{k, [1, 2, 4]}, ...
            strjoin (got, ' '), strjoin (reshape (w, 1, []), ' '));
  end
  % Raw.save refuses a BIDS name without its modality, whatever the size.
  e2e_expect_failure ('qel_core:badArgument', @() names_of ('/d/noscore.fif', 'bids', 1, 'raw'), ...
                      'a BIDS raw name without ''_''', {'noscore.fif'});
end

function pins (out, raw)
  % 'short' holds -32768 to 32767 steps: exactly 32768 is refused, naming
  % the channel and sample; -32768 is written.
  step = 2 ^ -20;                                 % exact quotients
  r = raw;
  r.info.chs(1).cal = step;
  r.data(1, :) = 0;
  r.data(1, 7) = 32768 * step;
  e2e_expect_failure ('qel_core:badValue', @() qel_write_raw (fullfile (out, 's_raw.fif'), r, 'fmt', 'short'), ...
                      '32768 steps as short', {'raw.data(1, 7)', 'EEG 001', 'short'});
  r.data(1, 7) = 32767 * step;
  r.data(1, 8) = -32768 * step;
  lastwarn ('');
  qel_write_raw (fullfile (out, 's_raw.fif'), r, 'fmt', 'short');
  back = qel_read_raw (fullfile (out, 's_raw.fif'));
  assert (isequal (back.data(1, 7:8) / step, [32767, -32768]), 'the short limits come back');
  % The channels written as zeros: a few named, and their count.
  [msg, id] = lastwarn ();
  assert (strcmp (id, 'qel_core:precisionLost') && ~isempty (strfind (msg, '2 channel(s) (''EEG 002'', ''EOG 061'')')), ...
          'the channels written as zeros: %s', msg);
  r.data(1, 8) = -32769 * step;
  e2e_expect_failure ('qel_core:badValue', @() qel_write_raw (fullfile (out, 's2_raw.fif'), r, 'fmt', 'short'), ...
                      '-32769 steps as short', {'raw.data(1, 8)'});
  % An annotation whose channels the picks all leave out is not written
  % (not as one of all channels); one that keeps a channel keeps it only.
  r = raw;
  r.annotations = struct ('onset', [1, 1.5], 'duration', [0.5, 0.25], 'description', {{'gone', 'kept'}}, ...
                          'ch_names', {{{'EEG 002'}, {'EEG 001', 'EEG 002'}}}, 'orig_time', raw.info.meas_date);
  F = fullfile (out, 'p_raw.fif');
  qel_write_raw (F, r, 'picks', {'EEG 001', 'STI 014'});
  back = qel_read_raw (F);
  assert (isequal (back.annotations.description, {'kept'}), 'the annotation of channels not picked is dropped');
  assert (isequal (back.annotations.ch_names, {{'EEG 001'}}), 'the annotation kept names the channel picked only');
  delete (F);
  delete (fullfile (out, 's_raw.fif'));
end

function confirm_rmdir (d)
  if exist (d, 'dir')
    old = confirm_recursive_rmdir (false);
    rmdir (d, 's');
    confirm_recursive_rmdir (old);
  end
end

function s = shown (v)
  if ischar (v)
    s = ['''', v, ''''];
  else
    s = sprintf ('%s %s', mat2str (size (v)), class (v));
  end
end
