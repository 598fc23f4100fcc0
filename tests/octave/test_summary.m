function test_summary ()
%TEST_SUMMARY  qel_summary: the lines MNE-Python's print shows, for files and results.
%  For a raw recording, an epochs file and an evoked file, every info line
%  and every events-per-condition line of qel_summary must be a line of
%  MNE-Python's print of the same file (tests/mne/print_summary.py); the
%  results of the readers give the same info lines as their files.
  d = e2e_epochs_fixture_dir ();
  samples = fullfile (e2e_dirs (), '..', 'shared', 'fiff-samples');
  files = {fullfile(d, 'an_raw.fif'), fullfile(d, 'epo_float-epo.fif'), fullfile(d, 'epo_extras-epo.fif')};
  real = {'test_move_anon_erm_raw.fif', 'test_elekta-ave.fif', 'testdata_ctf_short_discontinuous.ds_raw.fif'};
  if exist (samples, 'dir')
    files = [files, cellfun(@(f) fullfile (samples, f), real, 'UniformOutput', false)];
  else
    e2e_skip ('test_summary', 'the real recordings (../shared/fiff-samples is absent)');
  end
  script = fullfile (e2e_dirs (), 'tests', 'mne', 'print_summary.py');
  for j = 1:numel (files)
    f = files{j};
    ours = qel_summary (f);
    [status, theirs] = system (sprintf ('/usr/bin/python3 "%s" "%s" 2>&1', script, f));
    assert (status == 0, 'print_summary.py %s failed: %s', f, theirs);
    mine = strsplit (ours, char (10));
    mne_lines = strsplit (theirs, char (10));
    % The lines of the info and the event counts: ' key: value'.
    keep = ~cellfun ('isempty', regexp (mine, '^ [a-z_]+: |^ ''', 'once')) ...
           & cellfun ('isempty', regexp (mine, '^ first sample', 'once'));
    keep = find (keep);
    assert (numel (keep) >= 9, '%s: only %d info lines', f, numel (keep));
    for k = keep
      line = regexprep (mine{k}, ',$', '');
      assert (any (strcmp (regexprep (mne_lines, ',$', ''), line)), '%s: line ''%s'' is not MNE''s:\n%s', f, line, theirs);
    end
  end
  % A reader's result gives its file's info lines.
  f = files{2};
  a = qel_summary (qel_read_epochs (f, 'proj', false));
  b = qel_summary (f);
  assert (strcmp (a, b), 'the epochs and their file differ:\n%s\n%s', a, b);
  info = qel_read_info (files{1});
  s = qel_summary (info);
  assert (strncmp (s, '<Info |', 7) && ~isempty (strfind (qel_summary (files{1}), s)), 'an info alone');
  e2e_expect_failure ('qel_core:badArgument', @() qel_summary (struct ('x', 1)));
  e2e_expect_failure ('qel_core:badArgument', @() qel_summary ());
  fprintf ('test_summary: %d files summed up as MNE-Python prints them\n', numel (files));
end
