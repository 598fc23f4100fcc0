function small_write_bench (varargin)
%SMALL_WRITE_BENCH  Time qel_write_raw on the reader benchmark's small files.
%
%   small_write_bench ('--runs', n, FILESDIR, OUTDIR, TOOL)
%
%   Each of small4_raw.fif (4 channels x 80 s) and small306_raw.fif (306
%   channels x 10 s) in FILESDIR is read by qel_read_raw (untimed), then
%   written to OUTDIR by qel_write_raw (F, raw, 'fmt', fmt, 'overwrite',
%   true) for fmt 'single' and 'short': once untimed, then n times (5).
%   One line per case, TOOL naming the tree timed (qel by default):
%     BENCH {"tool": TOOL, "case": "w_single", "file": ..., "times": [...]}
%   small_write_mne_bench.py times MNE-Python's save of the same files.
  [runs, args] = bench_options (varargin, @(varargin) []);
  tool = 'qel';
  if numel (args) >= 3
    tool = args{3};
  end
  for f = {'small4_raw.fif', 'small306_raw.fif'}
    r = qel_read_raw (fullfile (args{1}, f{1}));
    for fmt = {'single', 'short'}
      F = fullfile (args{2}, [tool, '_', fmt{1}, '_', f{1}]);
      qel_write_raw (F, r, 'fmt', fmt{1}, 'overwrite', true);
      t = zeros (1, runs);
      for k = 1:runs
        a = tic ();
        qel_write_raw (F, r, 'fmt', fmt{1}, 'overwrite', true);
        t(k) = toc (a);
      end
      fprintf ('BENCH {"tool": "%s", "case": "w_%s", "file": "%s", "times": [%s]}\n', tool, fmt{1}, f{1}, ...
               strjoin (arrayfun (@(x) sprintf ('%.6f', x), t, 'UniformOutput', false), ', '));
    end
  end
end
