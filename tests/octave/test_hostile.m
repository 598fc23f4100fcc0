function test_hostile ()
%TEST_HOSTILE  qel_core on cut and damaged FIFF files, in a child Octave.
%
%   The calls run in a separate octave-cli process (hostile_child), so that a
%   crash in the module fails this test instead of ending the test runner.
%   The child must exit with status 0 and its result file must end with its
%   "alive" line and report no failure.  The verdict comes from that file
%   only: what the process prints (Octave may add messages of its own on
%   stderr at exit) is shown when the test fails.

  [src, bld] = e2e_dirs ();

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

  lines = e2e_run_child ('test_hostile', ...
                         @(result) sprintf ('hostile_child (''%s'', ''%s'')', fif, result), 900);
  summary = lines(strncmp (lines, 'hostile: ', 9));
  fprintf ('%s\n', summary{:});
end
