function d = e2e_shape_fixture_dir ()
%E2E_SHAPE_FIXTURE_DIR  Directory of the MNE-written shape fixtures.
%  D = E2E_SHAPE_FIXTURE_DIR () returns $QEL_BUILD_DIR/shape_fixtures (a
%  folder under tempdir when QEL_BUILD_DIR is unset).  When D has no
%  manifest yet, or tests/mne/make_shape_fixtures.py or the
%  make_reader_fixtures.py it builds on is newer than it, the script is run
%  first with /usr/bin/python3 to write the fixtures into D.
%  D/manifest.txt has one line per case, NAME KIND FILE, and D/NAME.mat
%  holds what MNE-Python reads from FILE.
  build = getenv ('QEL_BUILD_DIR');
  if isempty (build)
    build = tempdir ();
  end
  d = fullfile (build, 'shape_fixtures');
  src = getenv ('QEL_SOURCE_DIR');
  if isempty (src)
    src = fileparts (fileparts (fileparts (mfilename ('fullpath'))));
  end
  gen = fullfile (src, 'tests', 'mne', 'make_shape_fixtures.py');
  made = dir (fullfile (d, 'manifest.txt'));
  stale = isempty (made);
  for s = {gen, fullfile(src, 'tests', 'mne', 'make_reader_fixtures.py')}
    script = dir (s{1});
    stale = stale || (~isempty (script) && script.datenum > made.datenum);
  end
  if ~stale
    return;
  end
  [status, text] = system (sprintf ('/usr/bin/python3 "%s" "%s" 2>&1', gen, d));
  if status ~= 0
    error ('e2e:generator', 'make_shape_fixtures.py failed (%d):\n%s', ...
           status, text);
  end
  fprintf ('%s', text);
end
