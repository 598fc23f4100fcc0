function d = e2e_family_fixture_dir ()
%E2E_FAMILY_FIXTURE_DIR  Directory of the MNE-written fixtures of MNE's other files.
%  D = E2E_FAMILY_FIXTURE_DIR () returns $QEL_BUILD_DIR/family_fixtures,
%  written first by tests/mne/make_family_fixtures.py when its
%  manifest.txt is missing or older than the script (see
%  e2e_generated_dir).  test_family_files and test_hostile_reader read it.
  d = e2e_generated_dir ('make_family_fixtures.py', 'family_fixtures', 'manifest.txt');
end
