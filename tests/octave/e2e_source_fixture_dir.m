function d = e2e_source_fixture_dir ()
%E2E_SOURCE_FIXTURE_DIR  The folder of tests/mne/make_source_fixtures.py's files
%  (source spaces, BEM, forward solutions, ICA, matrix tags), made on first use.
  d = e2e_generated_dir ('make_source_fixtures.py', 'source_fixtures', 'manifest.txt');
end
