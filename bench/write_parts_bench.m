function write_parts_bench (sizes)
%WRITE_PARTS_BENCH  How a split raw write's time grows with its parts.
%
%   write_parts_bench ()
%   write_parts_bench ([12500 25000 50000 100000])
%
%   Writes 8 channels x n samples at 1 kHz with 'buffer_size_sec' 0.01 and
%   'split_size' just over 1 MB (about 1,250 parts for 100,000 samples),
%   for each n in sizes, into a fresh temporary folder, and prints the
%   parts, the seconds and the milliseconds per part: constant when the
%   time grows linearly with the parts.  The parts are read back once
%   (qel_read_raw) and the folder removed.
  if nargin < 1
    sizes = [12500 25000 50000 100000];
  end
  info = qel_create_info (8, 1000, 'eeg');
  for n = sizes
    d = tempname ();
    mkdir (d);
    raw = struct ('data', 1e-6 * randn (8, n), 'info', info);
    F = fullfile (d, 'bench_raw.fif');
    t = tic ();
    qel_write_raw (F, raw, 'buffer_size_sec', 0.01, 'split_size', 2 ^ 20 + 4200);
    w = toc (t);
    parts = numel (dir (fullfile (d, 'bench_raw*.fif')));
    t = tic ();
    back = qel_read_raw (F);
    r = toc (t);
    assert (isequal (size (back.data), [8 n]), 'read back as %s', mat2str (size (back.data)));
    fprintf ('BENCH write_parts samples=%d parts=%d write=%.2fs (%.1f ms/part) read=%.2fs (%.1f ms/part)\n', ...
             n, parts, w, 1000 * w / parts, r, 1000 * r / parts);
    confirm_recursive_rmdir (false, 'local');
    rmdir (d, 's');
  end
end
