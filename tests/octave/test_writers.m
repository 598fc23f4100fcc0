function test_writers ()
%TEST_WRITERS  qel_write_events: files as MNE-Python writes them, and safe writing.
%  Every file written is checked by MNE-Python (tests/mne/check_written_events.py):
%  equal to mne.write_events's file byte for byte, but for the machine
%  identifier, and read back by mne.read_events.  Then the file-safety rules:
%  an existing file is kept unless overwrite is asked for, a failed write
%  leaves the target as it was and no temporary behind.
  d = tempname ();
  mkdir (d);
  cleanup = onCleanup (@() confirm_rmdir (d));
  ev = [100 0 1; 250 0 2; 300 2 0; 420 0 5; 700 0 3];
  cases = {
    'plain-eve.fif',    ev
    'gz-eve.fif.gz',    ev
    'text-eve.txt',     ev
    'old.eve',          ev
    'one-eve.fif',      ev(1, :)
    'none-eve.fif',     zeros(0, 3)
    'none-eve.txt',     zeros(0, 3)
    'wide-eve.fif',     [2147483647 -2147483648 -1; 0 65536 255]
    'wide-eve.txt',     [12345678 -7 1000; 1 2 3]
    'int32-eve.fif',    int32(ev)
  };
  list = struct ('file', cases(:, 1), 'events', {[]});
  for j = 1:size (cases, 1)
    f = fullfile (d, cases{j, 1});
    qel_write_events (f, cases{j, 2});
    list(j).events = double (cases{j, 2});
    % Our reader reads it back too (no events: qel_core:noEvents).
    if isempty (cases{j, 2})
      e2e_expect_failure ('qel_core:noEvents', @() qel_read_events (f));
    else
      assert (isequal (qel_read_events (f), double (cases{j, 2})), '%s: read back differently', cases{j, 1});
    end
  end
  write_manifest (fullfile (d, 'manifest.json'), list);
  script = fullfile (e2e_dirs (), 'tests', 'mne', 'check_written_events.py');
  [status, text] = system (sprintf ('/usr/bin/python3 "%s" "%s" 2>&1', script, d));
  assert (status == 0, 'MNE-Python disagrees:\n%s', text);

  % An existing file is kept; with overwrite it is replaced.
  f = fullfile (d, 'plain-eve.fif');
  before = e2e_read_bytes (f);
  e2e_expect_failure ('qel_core:fileExists', @() qel_write_events (f, ev(1:2, :)));
  assert (isequal (e2e_read_bytes (f), before), 'an existing file was changed');
  qel_write_events (f, ev(1:2, :), 'overwrite', true);
  assert (isequal (qel_read_events (f), ev(1:2, :)), 'overwrite did not replace the file');

  % Refused before any file is made; the target stays as it was.
  bad = {
    'qel_core:badValue',    @() qel_write_events (f, [1 2 2^31], 'overwrite', true)
    'qel_core:badValue',    @() qel_write_events (f, [1 2 -2^31 - 1], 'overwrite', true)
    'qel_core:badValue',    @() qel_write_events (f, [1 2 NaN], 'overwrite', true)
    'qel_core:badValue',    @() qel_write_events (fullfile (d, 'x-eve.txt'), [1 2.5 3])
    'qel_core:badArgument', @() qel_write_events (f, [1 2], 'overwrite', true)
    'qel_core:badArgument', @() qel_write_events (f, {1, 2, 3}, 'overwrite', true)
    'qel_core:badArgument', @() qel_write_events (f, ev, 'overwrite', 'yes')
    'qel_core:badArgument', @() qel_write_events (f, ev, 'bogus', 1)
    'qel_core:badArgument', @() qel_write_events (f)
    'qel_core:badArgument', @() qel_write_events (42, ev)
    'qel_core:fileOpen',    @() qel_write_events (fullfile (d, 'absent', 'a-eve.fif'), ev)
    'qel_core:fileOpen',    @() qel_write_events (d, ev, 'overwrite', true)
  };
  now = e2e_read_bytes (f);
  for j = 1:size (bad, 1)
    e2e_expect_failure (bad{j, 1}, bad{j, 2});
    assert (isequal (e2e_read_bytes (f), now), '%s changed the target', func2str (bad{j, 2}));
  end
  assert (~exist (fullfile (d, 'x-eve.txt'), 'file'), 'a refused text file was made');
  left = dir (fullfile (d, '.*.qel-part'));
  assert (isempty (left), 'temporary files left behind: %s', strjoin ({left.name}, ' '));
  fprintf ('test_writers: %d event files as MNE-Python writes them; %d bad writes refused, targets kept\n', ...
           size (cases, 1), size (bad, 1) + 1);
end

function write_manifest (f, list)
  fid = fopen (f, 'w');
  fwrite (fid, jsonencode (list), 'char');
  fclose (fid);
end

function confirm_rmdir (d)
  confirm_recursive_rmdir (false);
  rmdir (d, 's');
end
