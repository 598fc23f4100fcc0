function d = e2e_epochs_fixture_dir ()
%E2E_EPOCHS_FIXTURE_DIR  Directory of the MNE-written epochs fixtures.
%  D = E2E_EPOCHS_FIXTURE_DIR () returns $QEL_BUILD_DIR/epochs_fixtures (a
%  folder under tempdir when QEL_BUILD_DIR is unset).  When D has no
%  manifest yet, or tests/mne/make_epochs_fixtures.py (or the
%  make_reader_fixtures.py it borrows from) is newer than it, the script is
%  run first with /usr/bin/python3 to write the fixtures into D.
%  D/manifest.txt has one line per case, NAME KIND FILE, and D/NAME.mat
%  holds what MNE-Python reads from FILE.
  [src, build] = e2e_dirs ();
  if isempty (getenv ('QEL_BUILD_DIR'))
    build = tempdir ();
  end
  d = fullfile (build, 'epochs_fixtures');
  gen = fullfile (src, 'tests', 'mne', 'make_epochs_fixtures.py');
  made = dir (fullfile (d, 'manifest.txt'));
  fresh = ~isempty (made);
  for s = {gen, fullfile(src, 'tests', 'mne', 'make_reader_fixtures.py')}
    script = dir (s{1});
    fresh = fresh && (isempty (script) || script.datenum <= made.datenum);
  end
  if fresh
    return;
  end
  [status, text] = system (sprintf ('/usr/bin/python3 "%s" "%s" 2>&1', gen, d));
  if status ~= 0
    error ('e2e:generator', 'make_epochs_fixtures.py failed (%d):\n%s', status, text);
  end
  fprintf ('%s', text);
end
