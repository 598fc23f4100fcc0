function d = hostile_fixture_dir ()
%HOSTILE_FIXTURE_DIR  Directory of the small files of the reader's damage sweep.
%  D = HOSTILE_FIXTURE_DIR () returns $QEL_BUILD_DIR/hostile_fixtures (a
%  folder under tempdir when QEL_BUILD_DIR is unset), first running
%  tests/mne/hostile_reader_fixtures.py with /usr/bin/python3 to write them
%  when D has no manifest yet or the script is newer than it.
%  D/manifest.txt has one line per file, NAME KIND FILE.
  [src, build] = e2e_dirs ();
  if isempty (getenv ('QEL_BUILD_DIR'))
    build = tempdir ();
  end
  d = fullfile (build, 'hostile_fixtures');
  gen = fullfile (src, 'tests', 'mne', 'hostile_reader_fixtures.py');
  made = dir (fullfile (d, 'manifest.txt'));
  script = dir (gen);
  if ~isempty (made) && (isempty (script) || script.datenum <= made.datenum)
    return;
  end
  [status, text] = system (sprintf ('/usr/bin/python3 "%s" "%s" 2>&1', gen, d));
  if status ~= 0
    error ('e2e:generator', 'hostile_reader_fixtures.py failed (%d):\n%s', status, text);
  end
  fprintf ('%s', text);
end
