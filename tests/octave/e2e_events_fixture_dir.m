function d = e2e_events_fixture_dir ()
%E2E_EVENTS_FIXTURE_DIR  Directory of the MNE-written event fixtures.
%  D = E2E_EVENTS_FIXTURE_DIR () returns $QEL_BUILD_DIR/events_fixtures (a
%  folder under tempdir when QEL_BUILD_DIR is unset).  When D has no
%  cases.json yet, or tests/mne/make_events_fixtures.py is newer than it,
%  the script is run first with /usr/bin/python3 to write the fixtures into
%  D.  D/cases.json lists the cases and what MNE-Python gives for each.
  build = getenv ('QEL_BUILD_DIR');
  if isempty (build)
    build = tempdir ();
  end
  d = fullfile (build, 'events_fixtures');
  src = getenv ('QEL_SOURCE_DIR');
  if isempty (src)
    src = fileparts (fileparts (fileparts (mfilename ('fullpath'))));
  end
  gen = fullfile (src, 'tests', 'mne', 'make_events_fixtures.py');
  made = dir (fullfile (d, 'cases.json'));
  script = dir (gen);
  if ~isempty (made) && (isempty (script) || script.datenum <= made.datenum)
    return;
  end
  [status, text] = system (sprintf ('/usr/bin/python3 "%s" "%s" 2>&1', gen, d));
  if status ~= 0
    error ('e2e:generator', 'make_events_fixtures.py failed (%d):\n%s', ...
           status, text);
  end
  fprintf ('%s', text);
end
