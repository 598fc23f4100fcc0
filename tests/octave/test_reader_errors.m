function test_reader_errors ()
%TEST_READER_ERRORS  Bad options, files that are not what they should be,
%  and recordings cut short: a qel_core: error that says which, or the
%  complete part with a warning, never wrong numbers.
  d = e2e_reader_fixture_dir ();
  raw = fullfile (d, 'raw_short.fif');
  evk = fullfile (d, 'evoked-ave.fif');
  M = load (fullfile (d, 'raw_short.mat'));
  nchan = M.nchan;
  tmp = tempname ();
  mkdir (tmp);
  cleanup = onCleanup (@() confirm_recursive_rmdir_off (tmp));

  cases = {
    'qel_core:badArgument', @() qel_read_raw ()
    'qel_core:badArgument', @() qel_read_raw (42)
    'qel_core:badArgument', @() qel_read_raw ({raw})
    'qel_core:badArgument', @() qel_read_raw (raw, 'start')
    'qel_core:badArgument', @() qel_read_raw (raw, 'bogus', 1)
    'qel_core:badArgument', @() qel_read_raw (raw, 3, 1)
    'qel_core:badArgument', @() qel_read_raw (raw, 'start', -1)
    'qel_core:badArgument', @() qel_read_raw (raw, 'start', 1.5)
    'qel_core:badArgument', @() qel_read_raw (raw, 'start', NaN)
    'qel_core:badArgument', @() qel_read_raw (raw, 'stop', -Inf)
    'qel_core:badArgument', @() qel_read_raw (raw, 'start', [1 2])
    'qel_core:badArgument', @() qel_read_raw (raw, 'start', 10, 'stop', 5)
    'qel_core:badArgument', @() qel_read_raw (raw, 'picks', {'no such channel'})
    'qel_core:badArgument', @() qel_read_raw (raw, 'picks', 0)
    'qel_core:badArgument', @() qel_read_raw (raw, 'picks', nchan + 1)
    'qel_core:badArgument', @() qel_read_raw (raw, 'picks', 1.5)
    'qel_core:badArgument', @() qel_read_raw (raw, 'picks', {1})
    'qel_core:badArgument', @() qel_read_raw (raw, 'precision', 'int16')
    'qel_core:badArgument', @() qel_read_info ()
    'qel_core:badArgument', @() qel_read_evoked ()
    'qel_core:badArgument', @() qel_tags ()
    'qel_core:badArgument', @() qel_read_info (raw, 1)
    'qel_core:badArgument', @() qel_read_evoked (evk, 'x', 1)
    'qel_core:badArgument', @() qel_tags (raw, raw)
    'qel_core:badArgument', @() qel_tags (zeros (4, 4, 'uint8'))
    'qel_core:fileOpen',    @() qel_read_raw (fullfile (tmp, 'absent_raw.fif'))
    'qel_core:fileOpen',    @() qel_tags (fullfile (tmp, 'absent_raw.fif.gz'))
    'qel_core:notFiff',     @() qel_tags (uint8 (1:100))
    'qel_core:notFiff',     @() qel_read_raw (uint8 ([]))
    'qel_core:notFiff',     @() qel_read_info (uint8 (1:15))
    'qel_core:notFiff',     @() qel_read_raw (which ('qel_read_raw'))
    'qel_core:noRawData',   @() qel_read_raw (evk)
    'qel_core:noEvoked',    @() qel_read_evoked (raw)
  };
  for c = 1:size (cases, 1)
    e2e_expect_failure (cases{c, 1}, cases{c, 2}, sprintf ('case %d', c));
  end

  % A folder is said to be one, as the writers say it, whatever its name.
  for name = {'', 'dir_raw.fif', 'dir_raw.fif.gz', 'dir-eve.txt'}
    f = fullfile (tmp, name{1});
    if ~isempty (name{1})
      mkdir (f);
    end
    for fn = {@qel_read_raw, @qel_read_info, @qel_read_events, @qel_tags}
      e2e_expect_failure ('qel_core:fileOpen', @() fn{1} (f), sprintf ('%s of a folder %s', func2str (fn{1}), f), ...
                          {'it is a folder'});
    end
    if ~isempty (name{1})
      rmdir (f);
    end
  end

  % Inputs a reader does not take: the usage, whichever the reader.
  usage = {
    @() qel_read_annotations ()
    @() qel_read_annotations (raw, 1)
    @() qel_read_epochs ()
    @() qel_read_epochs (raw, 'projs', true)
    @() qel_read_epochs (raw, 'proj')
    @() qel_read_info (raw, 1)
    @() qel_read_evoked (evk, 'x', 1)
    @() qel_tags (raw, raw)
  };
  for c = 1:numel (usage)
    what = sprintf ('usage case %d', c);
    e2e_expect_failure ('qel_core:badArgument', usage{c}, what);
    try
      usage{c} ();
    catch err
      assert (~isempty (strfind (err.message, 'usage: ')), '%s: no usage in %s', what, err.message);
    end
  end

  % A compressed file that is not gzip; a good one read with a relative
  % folder on the load path gives no warning (Octave's gunzip changes
  % folder while it runs, and the load path then warns about such folders).
  bad_gz = fullfile (tmp, 'bad_raw.fif.gz');
  fid = fopen (bad_gz, 'w');
  fwrite (fid, uint8 ('not gzip at all'));
  fclose (fid);
  e2e_expect_failure ('qel_core:badGzip', @() qel_read_raw (bad_gz), 'not gzip');
  here = pwd ();
  cd (tmp);
  mkdir ('rel');
  fid = fopen (fullfile ('rel', 'rel_probe.m'), 'w');
  fprintf (fid, 'function rel_probe ()\nend\n');
  fclose (fid);
  addpath ('rel');
  lastwarn ('');
  qel_read_info (fullfile (d, 'raw_gz.fif.gz'));
  said = lastwarn ();
  rmpath ('rel');
  cd (here);
  assert (isempty (said), 'reading a .fif.gz warned: %s', said);

  % Each kind of file MNE-Python writes is named, with the reader that
  % reads it, by every reader of ours that does not, by both roads (a name
  % and the bytes); qel_read_info reads the info of a file with a
  % measurement, qel_read_events the events of an epochs file.
  src = getenv ('QEL_SOURCE_DIR');
  kinds = fullfile (tmp, 'kinds');
  [status, text] = system (sprintf ('/usr/bin/python3 "%s" "%s" 2>&1', ...
                                    fullfile (src, 'tests', 'mne', 'make_kind_fixtures.py'), kinds));
  assert (status == 0, 'make_kind_fixtures.py failed: %s', text);
  lines = strsplit (strtrim (fileread (fullfile (kinds, 'kinds.txt'))), char (10));
  if ~any (strncmp (lines, '/', 1))
    e2e_skip ('test_reader_errors', 'the kinds of MNE''s own files (../shared/fiff-files is absent)');
  end
  readers = {@qel_read_raw, @qel_read_info, @qel_read_evoked, @qel_read_epochs, @qel_read_events};
  also = {'x_raw.fif', 'qel_read_info'; 'x-ave.fif', 'qel_read_info'; 'x-epo.fif', 'qel_read_info'; ...
          'x-epo.fif', 'qel_read_events'; 'x-ica.fif', 'qel_read_info'};
  named = 0;
  for j = 1:numel (lines)
    k = regexp (lines{j}, '^(\S+) (\S+) (.*)$', 'tokens', 'once');
    f = k{1};
    if f(1) ~= '/'
      f = fullfile (kinds, f);
    end
    [~, base, ext] = fileparts (k{1});
    roads = {f};
    if ~strcmp (ext, '.gz')
      roads{2} = e2e_read_bytes (f);
    end
    for fn = readers
      name = func2str (fn{1});
      if strcmp (name, k{2}) || any (strcmp (also(:, 1), [base, ext]) & strcmp (also(:, 2), name))
        continue;
      end
      for road = roads
        state = warning ('off', 'all');
        try
          fn{1} (road{1});
          err = struct ('identifier', 'none', 'message', '');
        catch err
        end
        warning (state);
        assert (any (strcmp (err.identifier, {'qel_core:noMeasurement', 'qel_core:noRawData', 'qel_core:noEvoked', ...
                                               'qel_core:noEpochs', 'qel_core:noEvents'})) ...
                && ~isempty (strfind (err.message, k{3})) && e2e_names_once (err.message, name), ...
                '%s of %s: %s (%s), wanted it named %s', name, k{1}, err.identifier, err.message, k{3});
        named = named + 1;
      end
    end
  end

  % A stored directory (as MNE's C tools write one) is read, by MNE-Python
  % too; an entry that disagrees with its tag's header is qel_core:badFile.
  ev_file = fullfile (e2e_events_fixture_dir (), 'ev_plain-eve.fif');
  B = e2e_read_bytes (ev_file);
  [D, entry] = with_directory (B, 3561);
  withdir = fullfile (tmp, 'withdir-eve.fif');
  fid = fopen (withdir, 'w');
  fwrite (fid, D);
  fclose (fid);
  [status, text] = system (sprintf (['/usr/bin/python3 -c "import mne, numpy; ', ...
                                     'assert (mne.read_events(''%s'') == mne.read_events(''%s'')).all()" 2>&1'], ...
                                    withdir, ev_file));
  assert (status == 0, 'MNE-Python does not read the file with a directory: %s', text);
  assert (isequal (qel_read_events (D), qel_read_events (B)), 'the file with a directory reads otherwise');
  % field of the entry (0 kind, 4 type, 8 size), its new value
  wrong = {0, 3562; 4, 2; 8, 'size + 12'; 8, 'size - 12'};
  Tb = qel_tags (B);
  size_of = Tb.size(find (Tb.kind == 3561, 1));
  for j = 1:size (wrong, 1)
    v = wrong{j, 2};
    if ischar (v)
      v = size_of + 12 * (1 - 2 * any (v == '-'));
    end
    X = D;
    X(entry + wrong{j, 1} + (1:4)) = e2e_be (int32 (v));
    for fn = {@qel_tags, @qel_read_events}
      e2e_expect_failure ('qel_core:badFile', @() fn{1} (X), sprintf ('%s, directory entry field %d = %d', ...
                          func2str (fn{1}), wrong{j, 1}, v), {'tag directory', 'tag header gives'});
    end
  end

  % A split recording whose last part is missing.
  for p = {'raw_split.fif', 'raw_split-1.fif'}
    copyfile (fullfile (d, p{1}), fullfile (tmp, p{1}));
  end
  e2e_expect_failure ('qel_core:missingSplit', @() qel_read_raw (fullfile (tmp, 'raw_split.fif')), 'missing part');

  % Cut short: complete buffers come back, with a warning; a cut inside the
  % measurement info is an error.  raw_big has buffers large enough to be
  % stepped over by their headers, in runs of one size.
  for f = {'raw_short', 'raw_big'}
    F = load (fullfile (d, [f{1}, '.mat']));
    B = e2e_read_bytes (fullfile (d, [f{1}, '.fif']));
    T = qel_tags (B);
    bufs = T.pos(T.kind == 300);
    for cut = [bufs(3) + 100, bufs(3) + 16, bufs(3) + 3, bufs(4) - 1, numel(B) - 1]
      for road = 1:2
        lastwarn ('');
        if road == 1
          r = qel_read_raw (B(1:cut));      % prints the warning
        else
          cutfile = fullfile (tmp, 'cut_raw.fif');
          fid = fopen (cutfile, 'w');
          fwrite (fid, B(1:cut));
          fclose (fid);
          r = qel_read_raw (cutfile);
        end
        [said, id] = lastwarn ();
        assert (strcmp (id, 'qel_core:truncated') && e2e_names_once (said, 'qel_read_raw'), ...
                '%s cut at %d: warning %s (%s)', f{1}, cut, id, said);
        n = size (r.data, 2);
        full = size (F.data, 2);
        assert (n <= full && (n < full || cut == numel (B) - 1) && isequal (r.data, F.data(:, 1:n)), ...
                '%s cut at %d: %d samples, not a prefix of the full data', f{1}, cut, n);
        assert (r.info.last_samp == r.info.first_samp + n - 1, '%s cut at %d: last_samp', f{1}, cut);
      end
    end
  end
  B = e2e_read_bytes (raw);
  T = qel_tags (B);
  chs = T.pos(T.kind == 203);
  for cut = [chs(2) + 40, chs(end) + 16]
    state = warning ('off', 'qel_core:truncated');
    try
      qel_read_raw (B(1:cut));
      ok = false;
    catch err
      ok = strncmp (err.identifier, 'qel_core:', 9);
    end
    warning (state);
    assert (ok, 'cut at %d inside the channel records: no qel_core: error', cut);
  end
  fprintf ('test_reader_errors: %d bad calls refused; cut and split files handled\n', size (cases, 1) + numel (usage) + 8 + named);
end

function [B, entry] = with_directory (B, kind)
  % B with a stored directory of its tags at its end, which the directory
  % pointer (the second tag) gives; entry: the 0-based byte of the entry
  % of the first tag of that kind.
  T = qel_tags (B);
  dp = numel (B);
  E = [T.kind, -1; T.type, -1; T.size, -1; T.pos, -1];
  B = [B, e2e_tag(102, 32, e2e_be (int32 (E(:)')))];
  B(T.pos(2) + 16 + (1:4)) = e2e_be (int32 (dp));
  entry = dp + 16 + 16 * (find (T.kind == kind, 1) - 1);
end

function confirm_recursive_rmdir_off (d)
  confirm_recursive_rmdir (false);
  rmdir (d, 's');
end
