function epochs_bench (varargin)
%EPOCHS_BENCH  Time qel_epochs and qel_read_epochs on the epochs benchmark's files.
%
%   epochs_bench (DIR)                   median of 5 runs per case
%   epochs_bench ('--runs', n, DIR)
%   epochs_bench ('--once', case, DIR)   one call, for peak memory
%   epochs_bench ('--once', 'none')      the module loaded, nothing read
%   epochs_bench ('--profile', case, DIR)  Octave's profiler over one call
%
%   DIR holds the files of epochs_make_files.py.  Cases, as in
%   epochs_mne_bench.py:
%     epochs  qel_epochs (ev600_short_raw.fif, events, -0.2, 0.5, 'baseline', []): 150
%             epochs of 307 channels x 701 samples
%     read    qel_read_epochs (ev600-epo.fif): the same epochs from disk
%
%   Each case runs once untimed, then n times; one line per case:
%     BENCH {"tool": "qel", "case": ..., "times": [...], "check": [...]}
%   check holds three values of the result (first, middle, last) and its
%   shape.

  [runs, args, done] = bench_options (varargin, @run_case);
  if done
    return;
  end
  if numel (args) >= 3 && strcmp (args{1}, '--profile')
    run_case (args{2}, args{3});
    profile clear;
    profile on;
    run_case (args{2}, args{3});
    profile off;
    p = profile ('info');
    [~, order] = sort ([p.FunctionTable.TotalTime], 'descend');
    for k = order(1:min (25, numel (order)))
      f = p.FunctionTable(k);
      fprintf ('%8.3f s %8.3f self %6d calls  %s\n', f.TotalTime, f.TotalTime - sum_children (p, k), ...
               f.NumCalls, f.FunctionName);
    end
    return;
  end
  dir = args{1};
  for c = {'epochs', 'read'}
    [t, chk] = bench_runs (@() run_case (c{1}, dir), runs, @check_of);
    fprintf ('BENCH {"tool": "qel", "case": "%s", "times": [%s], "check": [%s]}\n', c{1}, t, chk);
  end
end

function data = run_case (c, dir)
  if strcmp (c, 'epochs')
    ev = load (fullfile (dir, 'ev600_events.txt'));
    ep = qel_epochs (fullfile (dir, 'ev600_short_raw.fif'), ev, -0.2, 0.5, 'baseline', []);
  else
    ep = qel_read_epochs (fullfile (dir, 'ev600-epo.fif'));
  end
  data = ep.data;
end

function s = check_of (d)
  n = size (d);
  mid = d(ceil (n(1) / 2), ceil (n(2) / 2), ceil (n(3) / 2));
  s = sprintf ('"%.17g", "%.17g", "%.17g", "%dx%dx%d"', d(1), mid, d(end), n(1), n(2), n(3));
end

function t = sum_children (p, k)
  t = 0;
  ch = p.FunctionTable(k).Children;
  for j = ch
    t = t + p.FunctionTable(j).TotalTime;
  end
end
