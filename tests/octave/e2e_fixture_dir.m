function d = e2e_fixture_dir ()
%E2E_FIXTURE_DIR  Directory for the MNE-written fixtures: $QEL_BUILD_DIR/e2e.
  build = getenv ('QEL_BUILD_DIR');
  if isempty (build)
    build = tempdir ();
  end
  d = fullfile (build, 'e2e');
end
