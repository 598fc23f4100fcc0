function d = e2e_shape_fixture_dir ()
%E2E_SHAPE_FIXTURE_DIR  Directory of the MNE-written shape fixtures.
%  D = E2E_SHAPE_FIXTURE_DIR () returns $QEL_BUILD_DIR/shape_fixtures,
%  written first by tests/mne/make_shape_fixtures.py when it or the
%  make_reader_fixtures.py it builds on is newer than D/manifest.txt.
%  D/manifest.txt has one line per case, NAME KIND FILE, and D/NAME.mat
%  holds what MNE-Python reads from FILE.
  d = e2e_generated_dir ('make_shape_fixtures.py', 'shape_fixtures', 'manifest.txt', 'make_reader_fixtures.py');
end
