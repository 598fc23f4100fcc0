function d = hostile_fixture_dir ()
%HOSTILE_FIXTURE_DIR  Directory of the small files of the reader's damage sweep.
%  D = HOSTILE_FIXTURE_DIR () returns $QEL_BUILD_DIR/hostile_fixtures,
%  written first by tests/mne/hostile_reader_fixtures.py when it or the
%  make_reader_fixtures.py it builds on is newer than D/manifest.txt.
%  D/manifest.txt has one line per file, NAME KIND FILE.
  d = e2e_generated_dir ('hostile_reader_fixtures.py', 'hostile_fixtures', 'manifest.txt', 'make_reader_fixtures.py');
end
