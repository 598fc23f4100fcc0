function d = e2e_generated_dir (script, folder, manifest, varargin)
%E2E_GENERATED_DIR  A fixture folder that an MNE-Python script writes.
%  D = E2E_GENERATED_DIR (SCRIPT, FOLDER, MANIFEST) returns
%  $QEL_BUILD_DIR/FOLDER (a folder under tempdir when QEL_BUILD_DIR is
%  unset).  When D/MANIFEST is missing, or tests/mne/SCRIPT is newer than
%  it, SCRIPT is run first with /usr/bin/python3 to write the fixtures into
%  D; a failing run is an e2e:generator error with its output.
%  D = E2E_GENERATED_DIR (SCRIPT, FOLDER, MANIFEST, DEP1, DEP2, ...) also
%  runs it when one of the scripts DEP1, ... in tests/mne, which SCRIPT
%  imports from, is newer than D/MANIFEST.
  src = e2e_dirs ();
  build = getenv ('QEL_BUILD_DIR');
  if isempty (build)
    build = tempdir ();
  end
  d = fullfile (build, folder);
  gen = fullfile (src, 'tests', 'mne', script);
  made = dir (fullfile (d, manifest));
  fresh = ~isempty (made);
  for s = [{script}, varargin]
    % A script that is absent cannot make the fixtures stale.
    found = dir (fullfile (src, 'tests', 'mne', s{1}));
    fresh = fresh && (isempty (found) || found.datenum <= made.datenum);
  end
  if fresh
    return;
  end
  [status, text] = system (sprintf ('/usr/bin/python3 "%s" "%s" 2>&1', gen, d));
  if status ~= 0
    error ('e2e:generator', '%s failed (%d):\n%s', script, status, text);
  end
  fprintf ('%s', text);
end
