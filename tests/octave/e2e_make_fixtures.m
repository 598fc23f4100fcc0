function files = e2e_make_fixtures ()
%E2E_MAKE_FIXTURES  Writes the fixtures with the installed MNE-Python and
%  returns the FIFF files listed in the manifest (a cell of paths).
  src = getenv ('QEL_SOURCE_DIR');
  if isempty (src)
    src = fileparts (fileparts (fileparts (mfilename ('fullpath'))));
  end
  out = e2e_fixture_dir ();
  gen = fullfile (src, 'tests', 'mne', 'make_fixtures.py');
  [status, text] = system (sprintf ('/usr/bin/python3 "%s" "%s" 2>&1', gen, out));
  if status ~= 0
    error ('e2e:generator', 'make_fixtures.py failed (%d):\n%s', status, text);
  end
  printf ('%s', text);
  files = strsplit (strtrim (fileread (fullfile (out, 'manifest.txt'))), "\n");
end
