function d = e2e_reader_fixture_dir ()
%E2E_READER_FIXTURE_DIR  Directory of the MNE-written reader fixtures.
%  D = E2E_READER_FIXTURE_DIR () returns $QEL_BUILD_DIR/reader_fixtures (a
%  folder under tempdir when QEL_BUILD_DIR is unset).  When D has no
%  manifest yet, or tests/mne/make_reader_fixtures.py is newer than it, the
%  script is run first with /usr/bin/python3 to write the fixtures into D.
%  D/manifest.txt has one line per case, NAME KIND FILE, and D/NAME.mat
%  holds what MNE-Python reads from FILE.
  d = e2e_generated_dir ('make_reader_fixtures.py', 'reader_fixtures', ...
                         'manifest.txt');
end
