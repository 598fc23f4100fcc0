function test_sample_road ()
%TEST_SAMPLE_ROAD  Samples read from small raw files of known layouts, by
%  name and as bytes: whole, segments that start and end inside buffers,
%  picks of all, some and few channels, single precision, epochs; each
%  equal to the stored integers times their calibration, and a file and
%  its bytes alike.  A type not read is the same error on every road.
  tmp = tempname ();
  mkdir (tmp);
  cleanup = onCleanup (@() confirm_recursive_rmdir_off (tmp));
  nchan = 9;

  % name, sample type, samples per buffer (0: a data skip of the next
  % buffer's length), extra bytes after each buffer's samples, a tag
  % between buffers
  layouts = {
    'uniform int16',       2,  [40 40 40 40],   0, false
    'shorter last float',  4,  [40 40 40 17],   0, false
    'longer last',         2,  [3 3 5],         0, false
    'int32, tag between',  3,  [30 30 30],      0, true
    'lengths differ',      2,  [25 40 10 40],   0, false
    'double',              5,  [20 20 20],      0, false
    'dau_pack16 trailing', 16, [20 20 20],      2, false
    'one sample each',     2,  ones(1, 70),     0, false
    'skip inside',         4,  [30 0 30 30],    0, false
  };
  for c = 1:size (layouts, 1)
    [name, type, lens, extra, between] = layouts{c, :};
    [B, X, cal] = raw_file (nchan, type, lens, extra, between);
    F = fullfile (tmp, sprintf ('case%d_raw.fif', c));
    write_file (F, B);
    want = X .* cal;
    N = size (want, 2);
    mid = floor (lens(1) / 2) + 1;
    reads = {
      {},                                        1:nchan, 1:N
      {'start', mid},                            1:nchan, mid + 1:N
      {'start', lens(1), 'stop', N - 3},         1:nchan, lens(1) + 1:N - 3
      {'stop', min(3, N)},                       1:nchan, 1:min(3, N)
      {'start', 1, 'stop', N - 1, 'picks', 7},   7,       2:N - 1
      {'start', mid, 'picks', [8 2 5 2 1]},      [8 2 5 2 1], mid + 1:N
    };
    for r = 1:size (reads, 1)
      [args, rows, cols] = reads{r, :};
      what = sprintf ('%s, read %d', name, r);
      a = qel_read_raw (F, args{:});
      b = qel_read_raw (B, args{:});
      assert (isequal (a.data, want(rows, cols)), '%s: by name differs from the samples', what);
      assert (isequal (b.data, a.data), '%s: by bytes differs from by name', what);
    end
    s = qel_read_raw (F, 'precision', 'single');
    assert (isequal (s.data, single (want)) && isequal (qel_read_raw (B, 'precision', 'single').data, s.data), ...
            '%s: single', name);

    % Epochs that overlap, start inside buffers and cross them.
    starts = unique (min ([1, mid, lens(1) - 1, lens(1), mid + 2], N - 6));
    ev = [starts(:) + 0, zeros(numel (starts), 1), ones(numel (starts), 1)];
    e1 = qel_epochs (F, ev, 0, 5 / 1000, 'reject_by_annotation', false, 'baseline', []);
    e2 = qel_epochs (B, ev, 0, 5 / 1000, 'reject_by_annotation', false, 'baseline', []);
    for k = 1:numel (starts)
      assert (isequal (e1.data(1:nchan, :, k), want(:, starts(k) + 1:starts(k) + 6)), ...
              '%s: epoch %d', name, k);
    end
    assert (isequal (e1.data, e2.data), '%s: epochs by bytes differ from by name', name);
    % Picks out of order, and decimation that keeps an epoch meeting the
    % end of the recording (its times past the end zeros before decimation).
    opts = {
      {'picks', [8 2 5]},  [8 2 5], 1:6,   starts(:)
      {'decim', 2},        1:nchan, 1:2:6, [starts(:); N - 5]
    };
    for r = 1:size (opts, 1)
      [args, rows, cols, ev] = opts{r, :};
      ev = ev * [1 0 0] + [0 0 1];
      e1 = qel_epochs (F, ev, 0, 5 / 1000, 'reject_by_annotation', false, 'baseline', [], args{:});
      e2 = qel_epochs (B, ev, 0, 5 / 1000, 'reject_by_annotation', false, 'baseline', [], args{:});
      assert (isequal (e1.data, e2.data) && size (e1.data, 3) == size (ev, 1), ...
              '%s, epochs %d: by bytes differ from by name', name, r);
      for k = 1:size (ev, 1)
        x = [want(rows, ev(k, 1) + 1:min (ev(k, 1) + 6, N)), zeros(numel (rows), 6)];
        assert (isequal (e1.data(1:numel (rows), :, k), x(:, cols)), '%s, epochs %d: epoch %d', name, r, k);
      end
    end
  end

  % A buffer of a type the reader does not decode: one error, by name and
  % as bytes, whole, in part and as epochs.
  [B, ~, ~] = raw_file (nchan, 2, [20 20 20], 0, false);
  T = qel_tags (B);
  buf = T.pos(find (T.kind == 300, 1, 'last'));
  B(buf + 5:buf + 8) = e2e_be (int32 (20));       % complex float
  F = fullfile (tmp, 'complex_raw.fif');
  write_file (F, B);
  calls = {
    @(G) qel_read_raw (G)
    @(G) qel_read_raw (G, 'start', 41)
    @(G) qel_read_raw (G, 'start', 41, 'picks', 3)
    @(G) qel_epochs (G, [35 0 1], 0, 0.005, 'baseline', [])
  };
  for k = 1:numel (calls)
    m1 = message_of (@() calls{k} (F), 'qel_core:unsupported', k);
    m2 = message_of (@() calls{k} (B), 'qel_core:unsupported', k);
    assert (strcmp (strrep (m1, F, '<bytes>'), m2), 'call %d: by name ''%s'', by bytes ''%s''', k, m1, m2);
    assert (~isempty (strfind (m1, 'type 20')), 'call %d: the message names no type: %s', k, m1);
  end
  fprintf ('test_sample_road: %d layouts\n', size (layouts, 1));
end

function [B, X, cal] = raw_file (nchan, type, lens, extra, between)
  % A raw FIFF file of nchan channels at 1 kHz: integer samples X,
  % calibration cal (powers of 2, range 1), one data buffer per entry of
  % lens (0 a skip of one buffer of the next length).
  X = zeros (nchan, 0);
  cal = 2 .^ -(10 + (1:nchan)');
  ch = [];
  for c = 1:nchan
    name = uint8 (sprintf ('CH %03d', c));
    rec = [e2e_be(int32 ([c, c, 2])), e2e_be(single ([1, cal(c)])), e2e_be(int32 (1)), ...
           zeros(1, 48, 'uint8'), e2e_be(int32 ([107, 0])), name, zeros(1, 16 - numel (name), 'uint8')];
    ch = [ch, e2e_tag(203, 30, rec)]; %#ok<AGROW>
  end
  blocks = @(kind) e2e_tag(104, 3, e2e_be (int32 (kind)));
  ends = @(kind) e2e_tag(105, 3, e2e_be (int32 (kind)));
  info = [blocks(101), e2e_tag(200, 3, e2e_be (int32 (nchan))), e2e_tag(201, 4, e2e_be (single (1000))), ch, ends(101)];
  data = [];
  skip = 0;
  for j = 1:numel (lens)
    if lens(j) == 0
      skip = skip + 1;
      continue;
    end
    if skip > 0
      data = [data, e2e_tag(301, 3, e2e_be (int32 (skip)))]; %#ok<AGROW>
      X = [X, zeros(nchan, skip * lens(j))]; %#ok<AGROW>
      skip = 0;
    end
    x = mod (reshape (0:nchan * lens(j) - 1, nchan, []) * 37 + 11 * j, 601) - 300;
    X = [X, x]; %#ok<AGROW>
    switch type
      case {2, 16}
        payload = e2e_be (int16 (x));
      case 3
        payload = e2e_be (int32 (x));
      case 4
        payload = e2e_be (single (x));
      case 5
        payload = e2e_be (double (x));
    end
    data = [data, e2e_tag(300, type, [payload, uint8(1:extra)])]; %#ok<AGROW>
    if between && j < numel (lens)
      data = [data, e2e_tag(206, 10, uint8 ('between'))]; %#ok<AGROW>
    end
  end
  B = [e2e_tag(100, 31, zeros (1, 20, 'uint8')), blocks(100), info, blocks(102), data, ends(102), ends(100)];
end

function m = message_of (fn, id, k)
  m = '';
  try
    fn ();
  catch err
    m = err.message;
    assert (strcmp (err.identifier, id), 'call %d: %s, not %s (%s)', k, err.identifier, id, m);
  end
  assert (~isempty (m), 'call %d: no error', k);
end

function write_file (F, B)
  fid = fopen (F, 'w');
  fwrite (fid, B, 'uint8');
  fclose (fid);
end

function confirm_recursive_rmdir_off (d)
  confirm_recursive_rmdir (false, 'local');
  rmdir (d, 's');
end
