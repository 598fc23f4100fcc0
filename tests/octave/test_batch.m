function test_batch ()
%TEST_BATCH  A small batch read and written one at a time and by two
%  workers (parcellfun of Octave's parallel package), with equal results:
%  the same structs (and MNE-Python's data), the same bytes written, which
%  MNE-Python reads back; a worker's error reaches the caller with its
%  identifier and the file's index.  Skipped, saying so, without the
%  package.
  if ~exist ('OCTAVE_VERSION', 'builtin')
    e2e_skip ('test_batch', 'all (parcellfun is Octave''s; MATLAB runs the same loop by parfor)');
    return;
  end
  try
    pkg ('load', 'parallel');
  catch
    e2e_skip ('test_batch', 'all (the parallel package is absent: make deps installs octave-parallel)');
    return;
  end
  pool = onCleanup (@() parcellfun_set_nproc (0));
  d = e2e_reader_fixture_dir ();
  % Stored as 16-bit, 32-bit, float and compressed: each worker decodes
  % its own kind of file.
  cases = {'raw_short', 'raw_int', 'raw_single', 'raw_gz'};
  files = cellfun (@(c) fixture_file (d, c), cases, 'UniformOutput', false);

  serial = cellfun (@qel_read_raw, files, 'UniformOutput', false);
  par = parcellfun (2, @qel_read_raw, files, 'UniformOutput', false);
  assert (isequal (size (par), size (files)), 'test_batch: parcellfun gave %s results for %s files', ...
          mat2str (size (par)), mat2str (size (files)));
  for k = 1:numel (cases)
    M = load (fullfile (d, [cases{k}, '.mat']));
    assert (isequaln (par{k}, serial{k}), 'test_batch: %s read by a worker differs from the serial read', cases{k});
    assert (isa (par{k}.data, 'double') && isequal (size (par{k}.data), size (M.data)) && ...
            isequal (par{k}.data, M.data), 'test_batch: %s read by a worker is not MNE-Python''s data', cases{k});
  end

  tmp = tempname ();
  mkdir (tmp);
  cleanup = onCleanup (@() remove_dir (tmp));
  mkdir (fullfile (tmp, 'serial'));
  mkdir (fullfile (tmp, 'par'));
  names = @(tag) cellfun (@(c) fullfile (tmp, tag, [c, '_raw.fif']), cases, 'UniformOutput', false);
  one = names ('serial');
  two = names ('par');
  cellfun (@(f, r) qel_write_raw (f, r), one, serial);
  % A writer gives no result: parcellfun called for none.
  parcellfun (2, @(f, r) qel_write_raw (f, r), two, par, 'UniformOutput', false);
  for k = 1:numel (cases)
    assert (isequal (read_bytes (one{k}), read_bytes (two{k})), ...
            'test_batch: %s written by a worker differs from the serial write', cases{k});
  end
  mne_reads_back (two, files);

  % Without an ErrorHandler parcellfun drops the error for a message of
  % its own; with one, the caller gets ours.
  bad = [files(1), {fullfile(tmp, 'absent_raw.fif')}];
  r = parcellfun (2, @qel_read_raw, bad, 'UniformOutput', false, 'ErrorHandler', @(e, varargin) e);
  assert (isfield (r{1}, 'data'), 'test_batch: the good file of a failing batch was not read');
  assert (strcmp (r{2}.identifier, 'qel_core:fileOpen') && r{2}.index == 2 && ...
          ~isempty (strfind (r{2}.message, 'absent_raw.fif')), ...
          'test_batch: a worker''s error came back as %s (%s), index %d', ...
          r{2}.identifier, r{2}.message, r{2}.index);
  fprintf ('test_batch: %d recordings read and written serially and by 2 workers, equal\n', numel (cases));
end

function f = fixture_file (d, name)
  f = fullfile (d, [name, '.fif']);
  if ~exist (f, 'file')
    f = fullfile (d, [name, '.fif.gz']);
  end
end

function b = read_bytes (f)
  fid = fopen (f, 'r');
  b = fread (fid, Inf, '*uint8');
  fclose (fid);
end

function mne_reads_back (written, sources)
  % Each written file in MNE-Python: the source's channels and samples, to
  % single precision (qel_write_raw's default format; the fixtures' names
  % do not end as MNE-Python likes, which it warns of).
  code = strjoin ({
    'import sys, warnings, numpy as np, mne'
    'warnings.simplefilter(''ignore'', RuntimeWarning)'
    'a = sys.argv[1:]; n = len(a) // 2'
    'for w, s in zip(a[:n], a[n:]):'
    '    x = mne.io.read_raw_fif(w, verbose=False); y = mne.io.read_raw_fif(s, verbose=False)'
    '    assert x.ch_names == y.ch_names, w'
    '    p, q = x.get_data(), y.get_data()'
    '    assert p.dtype == np.float64 and p.shape == q.shape, (w, p.shape, q.shape)'
    '    assert np.allclose(p, q, rtol=1e-6, atol=0), w'
    ''}', char (10));
  script = [tempname(), '.py'];
  fid = fopen (script, 'w');
  fwrite (fid, code, 'char');
  fclose (fid);
  args = sprintf (' "%s"', written{:}, sources{:});
  [status, text] = system (sprintf ('/usr/bin/python3 "%s"%s 2>&1', script, args));
  delete (script);
  assert (status == 0, 'test_batch: MNE-Python reads back other data:\n%s', text);
end

function remove_dir (d)
  confirm_recursive_rmdir (false);
  rmdir (d, 's');
end
