function e2e_skip (test, what)
%E2E_SKIP  Say that a test left out one of its checks, and why.
%  E2E_SKIP (TEST, WHAT) prints "TEST: skipped WHAT" and, under `make
%  test` (QEL_STEP_DIR set), adds the line to the checks-skipped list that
%  the summary at the end of make test names.
  line = sprintf ('%s: skipped %s', test, what);
  fprintf ('%s\n', line);
  dir = getenv ('QEL_STEP_DIR');
  if ~isempty (dir)
    fid = fopen (fullfile (dir, 'checks.skipped'), 'a');
    if fid >= 0
      fprintf (fid, '%s\n', line);
      fclose (fid);
    end
  end
end
