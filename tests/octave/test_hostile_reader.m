function test_hostile_reader ()
%TEST_HOSTILE_READER  qel_read_raw, qel_read_info and qel_tags on every
%  prefix of the sample file up to 4 KB, a spread of longer cuts and
%  damaged copies, in a child Octave (hostile_reader_child) that must
%  survive, finish within its time limit and report no failure.
  src = e2e_dirs ();
  fif = fullfile (src, 'examples', 'data', 'sample_raw.fif');
  lines = e2e_run_child ('test_hostile_reader', ...
                         @(result) sprintf ('hostile_reader_child (''%s'', ''%s'')', fif, result), 400);
  fprintf ('%s\n', lines{:});
end
