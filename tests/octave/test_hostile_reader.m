function test_hostile_reader ()
%TEST_HOSTILE_READER  qel_read_raw, qel_read_info and qel_tags on every
%  prefix of the sample file up to 4 KB, a spread of longer cuts and
%  damaged copies, in a child Octave (hostile_reader_child) that must
%  survive, finish within its time limit and report no failure.  The
%  verdict comes from the child's result file only.
  here = fileparts (mfilename ('fullpath'));
  src = getenv ('QEL_SOURCE_DIR');
  if isempty (src)
    src = fileparts (fileparts (here));
  end
  bld = getenv ('QEL_BUILD_DIR');
  if isempty (bld)
    bld = fullfile (src, 'build');
  end
  fif = fullfile (src, 'examples', 'data', 'sample_raw.fif');
  octave = fullfile (OCTAVE_HOME (), 'bin', 'octave-cli');
  if ~exist (octave, 'file')
    octave = 'octave-cli';
  end
  result = [tempname(), '_hostile_reader.txt'];
  cleanup = onCleanup (@() delete_if_there (result));
  cmd = sprintf (['timeout 400 "%s" --no-gui --norc --quiet --no-window-system --path "%s" ', ...
                  '--path "%s" --path "%s" --eval "hostile_reader_child (''%s'', ''%s'')" 2>&1 < /dev/null'], ...
                 octave, fullfile (bld, 'octave'), fullfile (src, 'matlab'), here, fif, result);
  [status, out] = system (cmd);
  lines = {};
  if exist (result, 'file')
    lines = regexp (fileread (result), '[^\n]+', 'match');
  end
  fails = lines(strncmp (lines, 'hostile: FAIL', 13));
  alive = ~isempty (lines) && strcmp (strtrim (lines{end}), 'hostile: alive');
  if status ~= 0 || ~alive || ~isempty (fails)
    printed = regexp (out, '[^\n]+', 'match');
    shown = [fails(1:min (end, 20)), printed(max (1, numel (printed) - 10):end)];
    error ('test_hostile_reader: child exited with status %d (124: timed out), alive line %d, %d failures:\n%s', ...
           status, alive, numel (fails), strjoin (shown, sprintf ('\n')));
  end
  fprintf ('%s\n', lines{1:end - 1});
end

function delete_if_there (file)
  if exist (file, 'file')
    delete (file);
  end
end
