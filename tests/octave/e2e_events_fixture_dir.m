function d = e2e_events_fixture_dir ()
%E2E_EVENTS_FIXTURE_DIR  Directory of the MNE-written event fixtures.
%  D = E2E_EVENTS_FIXTURE_DIR () returns $QEL_BUILD_DIR/events_fixtures (a
%  folder under tempdir when QEL_BUILD_DIR is unset).  When D has no
%  cases.json yet, or tests/mne/make_events_fixtures.py is newer than it,
%  the script is run first with /usr/bin/python3 to write the fixtures into
%  D.  D/cases.json lists the cases and what MNE-Python gives for each.
  d = e2e_generated_dir ('make_events_fixtures.py', 'events_fixtures', ...
                         'cases.json');
end
