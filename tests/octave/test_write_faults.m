function test_write_faults ()
%TEST_WRITE_FAULTS  The writers under faults: all parts or none, nothing left behind.
%  A failed write (a later part's name taken by a folder, a part that
%  cannot be replaced, a disk filled to its last pages) leaves every target
%  as it was, no temporary file and no open descriptor; a target made
%  while a set is written is not replaced; a symbolic link is written
%  through and permission bits are kept; a .fif.gz write leaves no scratch
%  folder.  The readers refuse a split set whose parts were written apart,
%  and read MNE-Python's split set under a non-ASCII name.
  d = tempname ();
  mkdir (d);
  cleanup = onCleanup (@() confirm_rmdir (d));
  later_part_taken (d);
  put_back (d);
  two_writers (d);
  links_and_modes (d);
  gz_scratch (d);
  mixed_sets (d);
  latin1_names (d);
  disk_full (d);
  fprintf ('test_write_faults: done\n');
end

function raw = raw_of (nchan, nsamp, seed)
  % Small random EEG, 1 kHz.
  rand ('seed', seed);
  raw = struct ('data', 1e-6 * (rand (nchan, nsamp) - 0.5), 'info', qel_create_info (nchan, 1000, 'eeg'));
end

function opts = split_opts ()
  % About 40 kB of samples per part: a 4 x 20000 recording in 8 parts.
  opts = {'buffer_size_sec', 0.01, 'split_size', 2 ^ 20 + 40000};
end

function ep = epochs_of (d, seed)
  f = fullfile (d, sprintf ('src%d_raw.fif', seed));
  qel_write_raw (f, raw_of (4, 20000, seed), 'overwrite', true);
  ev = [(500:500:19000).', zeros(38, 1), ones(38, 1)];
  ep = qel_epochs (f, ev, -0.1, 0.4, 'baseline', []);
end

function evk = evoked_of (d, seed)
  evk = qel_average (epochs_of (d, seed));
end

function names = set_names (F)
  % F and the parts after it (neuromag naming), as they are on disk now.
  [folder, base, ext] = fileparts (F);
  names = {F};
  k = 1;
  while exist (fullfile (folder, sprintf ('%s-%d%s', base, k, ext)), 'file')
    names{end + 1} = fullfile (folder, sprintf ('%s-%d%s', base, k, ext));
    k = k + 1;
  end
end

function B = bytes_of (names)
  B = cellfun (@e2e_read_bytes, names, 'UniformOutput', false);
end

function nothing_left (d, fids, what)
  % No temporary in d, no descriptor opened since fids = fopen ('all').
  left = [{dir(fullfile (d, '.*.qel-part')).name}, {dir(fullfile (d, '.*.qel-old')).name}];
  assert (isempty (left), '%s: temporary files left behind: %s', what, strjoin (left, ' '));
  now = fopen ('all');
  assert (isequal (sort (now(:)), sort (fids(:))), '%s: descriptors left open: %s', what, ...
          mat2str (setdiff (now(:), fids(:)).'));
  % fopen ('all') leaves out a stream whose write failed: ask the system too.
  fd = sprintf ('/proc/%d/fd', getpid ());
  if exist (fd, 'dir')
    for e = reshape (readdir (fd), 1, [])
      [to, err] = readlink (fullfile (fd, e{1}));
      assert (err ~= 0 || ~strncmp (to, d, numel (d)), '%s: descriptor %s left open on %s', what, e{1}, to);
    end
  end
end

function later_part_taken (d)
  % Part 1 is written when part 2's name turns out to be a folder: the
  % error comes after a file was opened (with 'overwrite': no check first).
  raw = raw_of (4, 20000, 1);
  ep = epochs_of (d, 2);
  opts = split_opts ();
  cases = {
    'raw',    fullfile(d, 'taken_raw.fif'),     fullfile(d, 'taken_raw-2.fif'), @(F) qel_write_raw (F, raw, opts{:}, 'overwrite', true)
    'raw.gz', fullfile(d, 'taken_raw.fif.gz'),  fullfile(d, 'taken_raw.fif-1.gz'), @(F) qel_write_raw (F, raw, opts{:}, 'overwrite', true)
    'epochs', fullfile(d, 'taken-epo.fif'),     fullfile(d, 'taken-epo-1.fif'), @(F) qel_write_epochs (F, ep, 'split_size', 2 ^ 20 + 30000, 'overwrite', true)
  };
  for j = 1:size (cases, 1)
    [what, F, taken, write] = cases{j, :};
    mkdir (taken);
    fids = fopen ('all');
    e2e_expect_failure ('qel_core:fileOpen', @() write (F), what, {taken});
    assert (~exist (F, 'file'), '%s: the first part was put in place', what);
    nothing_left (d, fids, what);
    rmdir (taken);
    write (F);                                 % the folder gone, the set is written
    assert (exist (taken, 'file') == 2, '%s: the set has no part at %s', what, taken);
  end
  assert (numel (qel_read_epochs (fullfile (d, 'taken-epo.fif')).selection) == 38, 'epochs: not read back whole');

end

function put_back (d)
  % Overwriting a set whose third part cannot be replaced (immutable):
  % parts 1 and 2, already put in place, get their old bytes back.
  F = fullfile (d, 'keep_raw.fif');
  opts = split_opts ();
  qel_write_raw (F, raw_of (4, 20000, 4), opts{:});
  names = set_names (F);
  before = bytes_of (names);
  [status, ~] = system (sprintf ('chattr +i "%s" 2>&1', names{3}));
  if status ~= 0
    e2e_skip ('test_write_faults', 'the put-back of a split overwrite: chattr +i is not allowed here');
    return;
  end
  undo = onCleanup (@() system (sprintf ('chattr -i "%s"', names{3})));
  fids = fopen ('all');
  e2e_expect_failure ('qel_core:writeFailed', @() qel_write_raw (F, raw_of (4, 20000, 5), opts{:}, ...
                      'overwrite', true), 'immutable part 3', {names{3}});
  assert (isequal (bytes_of (names), before), 'a part of the old set was changed');
  nothing_left (d, fids, 'put back');
  clear undo;
  qel_write_raw (F, raw_of (4, 20000, 5), opts{:}, 'overwrite', true);
  assert (~isequal (bytes_of (names), before), 'the set was not replaced once it could be');

  % One file that cannot be replaced: an error after it was written.
  F = fullfile (d, 'keep-ave.fif');
  qel_write_evoked (F, evoked_of (d, 16));
  before = e2e_read_bytes (F);
  system (sprintf ('chattr +i "%s"', F));
  undo = onCleanup (@() system (sprintf ('chattr -i "%s"', F)));
  e2e_expect_failure ('qel_core:writeFailed', @() qel_write_evoked (F, evoked_of (d, 17), 'overwrite', true), ...
                      'immutable evoked', {F});
  assert (isequal (e2e_read_bytes (F), before), 'the evoked file was changed');
  nothing_left (d, fids, 'evoked put back');
  assert (~isequal (bytes_of (names), before), 'the set was not replaced once it could be');
end

function two_writers (d)
  % A name taken while a set is being written: the set is refused and the
  % other writer's file kept.  Another process makes part 31's name
  % once our first temporary appears (160 parts: the write takes seconds more).
  F = fullfile (d, 'race_raw.fif');
  raw = raw_of (4, 100000, 6);
  opts = {'buffer_size_sec', 0.01, 'split_size', 2 ^ 20 + 10000};
  last = fullfile (d, 'race_raw-30.fif');
  flag = fullfile (d, 'race.done');
  system (sprintf (['sh -c ''for i in $(seq 1 3000); do ls "%s"/.*.qel-part >/dev/null 2>&1 && break; ', ...
                    'sleep 0.01; done; echo other > "%s"; touch "%s"'' &'], d, last, flag));
  fids = fopen ('all');
  e2e_expect_failure ('qel_core:fileExists', @() qel_write_raw (F, raw, opts{:}), 'raced', {last});
  assert (exist (flag, 'file') == 2, 'the other writer had not written');
  assert (strcmp (char (e2e_read_bytes (last)), sprintf ('other\n')), 'the other writer''s file was replaced');
  assert (~exist (F, 'file') && ~exist (fullfile (d, 'race_raw-1.fif'), 'file'), 'parts of a refused set were left');
  nothing_left (d, fids, 'raced');
  delete (last);
  delete (flag);
end

function links_and_modes (d)
  % A link is written through, as MNE-Python writes (the link stays); an
  % overwritten file keeps its permission bits.
  ev = [100 0 1; 200 0 2];
  file = fullfile (d, 'real-eve.fif');
  qel_write_events (file, ev);
  via = fullfile (d, 'link-eve.fif');
  [err, msg] = symlink (file, via);
  assert (err == 0, 'symlink: %s', msg);
  qel_write_events (via, 2 * ev, 'overwrite', true);
  [s, err] = lstat (via);
  assert (err == 0 && S_ISLNK (s.mode), 'the link was replaced by a file');
  assert (isequal (qel_read_events (file), 2 * ev), 'the file the link names did not get the new events');
  dangling = fullfile (d, 'dangling-eve.txt');
  symlink ('later-eve.txt', dangling);
  qel_write_events (dangling, ev);
  assert (isequal (qel_read_events (fullfile (d, 'later-eve.txt')), ev), 'a link to no file yet was not written through');
  e2e_expect_failure ('qel_core:fileExists', @() qel_write_events (via, ev));

  for mode = {'600', '640', '755'}
    system (sprintf ('chmod %s "%s"', mode{1}, file));
    qel_write_events (file, ev, 'overwrite', true);
    [s, ~] = stat (file);
    assert (strcmp (sprintf ('%o', bitand (s.mode, 511)), mode{1}), 'mode %s became %o', mode{1}, bitand (s.mode, 511));
  end
end

function gz_scratch (d)
  % The scratch folder of a .fif.gz write is gone after success, and the
  % files read back (in MNE-Python too, for the raw set).
  % A tempdir of this test's own: other processes' scratch folders are not ours.
  tmp = fullfile (d, 'tmp');
  mkdir (tmp);
  was = getenv ('TMPDIR');
  setenv ('TMPDIR', tmp);
  back = onCleanup (@() setenv ('TMPDIR', was));
  assert (strncmp (tempname (), tmp, numel (tmp)), 'tempname does not follow TMPDIR');
  opts = split_opts ();
  qel_write_raw (fullfile (d, 'z_raw.fif.gz'), raw_of (4, 20000, 7), opts{:});
  qel_write_events (fullfile (d, 'z-eve.fif.gz'), [1 0 1]);
  qel_write_evoked (fullfile (d, 'z-ave.fif.gz'), evoked_of (d, 8));
  qel_write_epochs (fullfile (d, 'z-epo.fif.gz'), epochs_of (d, 9));
  left = readdir (tmp);
  left = left(~ismember (left, {'.', '..'}));
  assert (isempty (left), 'scratch files left in %s: %s', tmp, strjoin (left, ' '));
  clear back;
  r = qel_read_raw (fullfile (d, 'z_raw.fif.gz'));
  assert (isequal (size (r.data), [4 20000]), 'the .gz set read back as %s', mat2str (size (r.data)));
  [status, text] = system (sprintf (['/usr/bin/python3 -c "import mne; r = mne.io.read_raw_fif(''%s'', verbose=False); ', ...
                                     'print(len(r.filenames), r.n_times)"'], fullfile (d, 'z_raw.fif.gz')));
  got = sscanf (text, '%d').';
  assert (status == 0 && numel (got) == 2 && got(1) > 1 && got(2) == 20000, 'MNE-Python reads the .gz set so: %s', text);
end

function mixed_sets (d)
  % Parts written at different times: the parts themselves tell.
  a = fullfile (d, 'mixa');
  b = fullfile (d, 'mixb');
  mkdir (a);
  mkdir (b);
  id = @(s) struct ('version', 65540, 'machid', [1; 2], 'secs', s, 'usecs', 0);
  opts = split_opts ();
  % Another measurement id, the same samples.
  raw = raw_of (4, 20000, 10);
  raw.info.meas_id = id (1000);
  qel_write_raw (fullfile (a, 'run_raw.fif'), raw, opts{:});
  raw.info.meas_id = id (2000);
  qel_write_raw (fullfile (b, 'run_raw.fif'), raw, opts{:});
  r = qel_read_raw (fullfile (a, 'run_raw.fif'));
  assert (isequal (size (r.data), [4 20000]), 'the set of measurement 1000 did not read whole');
  copyfile (fullfile (b, 'run_raw-2.fif'), fullfile (a, 'run_raw-2.fif'));
  e2e_expect_failure ('qel_core:badFile', @() qel_read_raw (fullfile (a, 'run_raw.fif')), 'another id', ...
                      {'run_raw-2.fif', 'measurement id'});
  % No id, but the samples do not follow on (a longer set's part).
  delete (fullfile (a, '*.fif'));
  delete (fullfile (b, '*.fif'));
  qel_write_raw (fullfile (a, 'run_raw.fif'), raw_of (4, 20000, 11), opts{:});
  qel_write_raw (fullfile (b, 'run_raw.fif'), raw_of (4, 20000, 11), 'tmin', 0.5, opts{:});
  copyfile (fullfile (b, 'run_raw-3.fif'), fullfile (a, 'run_raw-3.fif'));
  e2e_expect_failure ('qel_core:badFile', @() qel_read_raw (fullfile (a, 'run_raw.fif')), 'samples apart', ...
                      {'run_raw-3.fif', 'begins at sample'});
  % Epochs: another measurement id in part 2.
  ep = epochs_of (d, 12);
  ep.info.meas_id = id (1000);
  qel_write_epochs (fullfile (a, 'run-epo.fif'), ep, 'split_size', 2 ^ 20 + 30000);
  ep.info.meas_id = id (2000);
  qel_write_epochs (fullfile (b, 'run-epo.fif'), ep, 'split_size', 2 ^ 20 + 30000);
  assert (numel (qel_read_epochs (fullfile (a, 'run-epo.fif')).selection) == 38, 'the epochs set did not read whole');
  copyfile (fullfile (b, 'run-epo-1.fif'), fullfile (a, 'run-epo-1.fif'));
  e2e_expect_failure ('qel_core:badFile', @() qel_read_epochs (fullfile (a, 'run-epo.fif')), 'epochs id', ...
                      {'run-epo-1.fif', 'measurement id'});
end

function latin1_names (d)
  % MNE-Python's own split sets (raw with a measurement id, epochs) under a
  % non-ASCII name: it stores the next part's name as Latin-1.
  script = fullfile (e2e_dirs (), 'tests', 'mne', 'make_split_sets.py');
  [status, text] = system (sprintf ('/usr/bin/python3 "%s" "%s" 2>&1', script, d));
  assert (status == 0, 'make_split_sets.py failed:\n%s', text);
  M = jsondecode (fileread (fullfile (d, 'split_sets.json')));
  r = qel_read_raw (fullfile (d, M.raw));
  assert (isequal (size (r.data), [M.raw_nchan, M.raw_ntimes]), 'the raw set read as %s', mat2str (size (r.data)));
  assert (numel (r.filenames) == M.raw_parts, 'the raw set read %d parts, not %d', numel (r.filenames), M.raw_parts);
  ep = qel_read_epochs (fullfile (d, M.epochs));
  assert (isequal (size (ep.data), reshape (M.epochs_shape, 1, [])), 'the epochs set read as %s', mat2str (size (ep.data)));
end

function disk_full (d)
  % A small tmpfs filled to its last pages: each writer fails with
  % qel_core:writeFailed, and the good file it would replace is kept.
  mnt = fullfile (d, 'full');
  mkdir (mnt);
  [status, text] = system (sprintf ('mount -t tmpfs -o size=2m tmpfs "%s" 2>&1', mnt));
  if status ~= 0
    e2e_skip ('test_write_faults', sprintf ('the full-disk writes: no tmpfs can be mounted here (%s)', strtrim (text)));
    return;
  end
  unmount = onCleanup (@() system (sprintf ('umount "%s" || umount -l "%s"', mnt, mnt)));
  raw = raw_of (4, 5000, 13);
  ep = epochs_of (d, 14);
  evk = evoked_of (d, 15);
  ev = [(1:1000).' * 10, zeros(1000, 1), ones(1000, 1)];
  cases = {
    'raw',        'a_raw.fif',     @(F, o) qel_write_raw (F, raw, 'overwrite', o)
    'raw.gz',     'b_raw.fif.gz',  @(F, o) qel_write_raw (F, raw, 'overwrite', o)
    'raw split',  'c_raw.fif',     @(F, o) qel_write_raw (F, raw, 'buffer_size_sec', 0.01, 'split_size', 2 ^ 20 + 20000, 'overwrite', o)
    'evoked',     'd-ave.fif',     @(F, o) qel_write_evoked (F, evk, 'overwrite', o)
    'epochs',     'e-epo.fif',     @(F, o) qel_write_epochs (F, ep, 'overwrite', o)
    'events fif', 'f-eve.fif',     @(F, o) qel_write_events (F, ev, 'overwrite', o)
    'events txt', 'g-eve.txt',     @(F, o) qel_write_events (F, ev, 'overwrite', o)
  };
  for j = 1:size (cases, 1)
    [what, name, write] = cases{j, :};
    F = fullfile (mnt, name);
    write (F, false);
    names = set_names (F);
    good = bytes_of (names);
    % Room for all but the last bytes of the first file (tmpfs counts in
    % 4 kB pages): the last buffer is lost in fclose's flush.
    fill (mnt, 4096 * floor ((numel (good{1}) - 1) / 4096));
    fids = fopen ('all');
    e2e_expect_failure ('qel_core:writeFailed', @() write (F, true), what, {name});
    assert (isequal (bytes_of (names), good), '%s: the good file was changed', what);
    nothing_left (mnt, fids, what);
    delete (fullfile (mnt, 'filler'));
  end
end

function fill (mnt, room)
  % Fill the file system, then give back room bytes.
  f = fullfile (mnt, 'filler');
  system (sprintf ('dd if=/dev/zero of="%s" bs=4096 2>/dev/null; truncate -s -%d "%s"', f, room, f));
end

function confirm_rmdir (d)
  system (sprintf ('umount -l "%s" 2>/dev/null; chattr -R -i "%s" 2>/dev/null', fullfile (d, 'full'), d));
  confirm_recursive_rmdir (false, 'local');
  rmdir (d, 's');
end
