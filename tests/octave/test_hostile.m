function test_hostile ()
%TEST_HOSTILE  qel_core on cut and damaged FIFF files, in a child Octave.
%
%   The calls run in a separate octave-cli process (hostile_child), so that a
%   crash in the module fails this test instead of ending the test runner.
%   The child must exit with status 0, report no failure and print its final
%   "alive" line.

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
  if ~exist (fif, 'file')
    % No example recording: a small FIFF file with one tag of every form.
    fif = fullfile (bld, 'hostile_sample.fif');
    [st, out] = system (sprintf ('/usr/bin/python3 "%s" --sample "%s"', ...
                                 fullfile (src, 'fuzz', 'make_seeds.py'), fif));
    if st ~= 0
      error ('test_hostile: cannot write %s: %s', fif, out);
    end
  end

  octave = fullfile (OCTAVE_HOME (), 'bin', 'octave-cli');
  if ~exist (octave, 'file')
    octave = 'octave-cli';
  end
  cmd = sprintf (['"%s" --no-gui --norc --quiet --no-window-system --path "%s" ', ...
                  '--path "%s" --eval "hostile_child (''%s'')" 2>&1'], ...
                 octave, fullfile (bld, 'octave'), here, fif);
  [status, out] = system (cmd);

  lines = strsplit (strtrim (out), "\n");
  fails = lines(strncmp (lines, 'hostile: FAIL', 13));
  alive = ~isempty (lines) && strcmp (strtrim (lines{end}), 'hostile: alive');
  if status ~= 0 || ~alive || ~isempty (fails)
    tail = lines(max (1, numel (lines) - 20):end);
    error ('test_hostile: child exited with status %d%s; %d failures; last lines:\n%s', ...
           status, e2e_ifelse (alive, '', ' without its alive line'), numel (fails), ...
           strjoin (tail, "\n"));
  end
  summary = lines(strncmp (lines, 'hostile: ', 9));
  printf ('%s\n', summary{:});
end
