function lines = e2e_run_child (name, make_call, seconds)
%E2E_RUN_CHILD  Run a check in a child Octave and return its verdict lines.
%  LINES = E2E_RUN_CHILD (NAME, MAKE_CALL, SECONDS) starts octave-cli with
%  the module, matlab/ and tests/octave on its path and evaluates
%  MAKE_CALL (RESULT), an expression that writes its verdict to the file
%  RESULT, under a limit of SECONDS.  A crash in the module ends only the
%  child.  The verdict comes from that file only (Octave may print messages
%  of its own on stderr at exit): the child must exit with status 0, the
%  file must end with "hostile: alive" and hold no "hostile: FAIL" line.
%  LINES are the file's lines but the last.
  here = fileparts (mfilename ('fullpath'));
  [src, bld] = e2e_dirs ();
  octave = fullfile (OCTAVE_HOME (), 'bin', 'octave-cli');
  if ~exist (octave, 'file')
    octave = 'octave-cli';
  end
  result = [tempname(), '_', name, '.txt'];
  cleanup = onCleanup (@() delete_if_there (result));
  cmd = sprintf (['timeout %d "%s" --no-gui --norc --no-history --quiet --no-window-system --path "%s" ', ...
                  '--path "%s" --path "%s" --eval "%s" 2>&1 < /dev/null'], seconds, octave, ...
                 fullfile (bld, 'octave'), fullfile (src, 'matlab'), here, make_call (result));
  [status, out] = system (cmd);
  lines = {};
  if exist (result, 'file')
    lines = regexp (fileread (result), '[^\n]+', 'match');
  end
  fails = lines(strncmp (lines, 'hostile: FAIL', 13));
  alive = ~isempty (lines) && strcmp (strtrim (lines{end}), 'hostile: alive');
  if status ~= 0 || ~alive || ~isempty (fails)
    printed = regexp (out, '[^\n]+', 'match');
    shown = [fails(1:min (end, 20)), printed(max (1, numel (printed) - 20):end)];
    error ('%s: child exited with status %d (124: over its %d s), alive line %d, %d failures:\n%s', ...
           name, status, seconds, alive, numel (fails), strjoin (shown, sprintf ('\n')));
  end
  lines = lines(1:end - 1);
end

function delete_if_there (file)
  if exist (file, 'file')
    delete (file);
  end
end
