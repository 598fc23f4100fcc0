function analysis_bench (varargin)
%ANALYSIS_BENCH  Time qel_filter and qel_resample on the analysis benchmark's recording.
%
%   analysis_bench (DIR)                   median of 5 runs per case
%   analysis_bench ('--runs', n, DIR)
%   analysis_bench ('--once', case, DIR)   one call, for peak memory
%   analysis_bench ('--once', 'none')      the module loaded, nothing read
%
%   DIR holds ev600_short_raw.fif (analysis_make_files.py): 306 MEG + STI
%   014, 600 s at 1 kHz, read once with qel_read_raw (untimed).  Cases, as
%   in analysis_mne_bench.py:
%     load      qel_read_raw alone (the base of the memory of the others)
%     filter    qel_filter (raw, 1, 40): MNE's default band-pass
%     resample  qel_resample (raw, 250)
%   Each case runs once untimed, then n times; one line per case:
%     BENCH {"tool": "qel", "case": ..., "times": [...], "check": [...]}
%   check holds three values of the result (first, middle, last) and its
%   shape.

  [runs, args, done] = bench_options (varargin, @once);
  if done
    return;
  end
  raw = qel_read_raw (fullfile (args{1}, 'ev600_short_raw.fif'));
  for c = {'filter', 'resample'}
    [t, chk] = bench_runs (@() run_case (c{1}, raw), runs, @check_of);
    fprintf ('BENCH {"tool": "qel", "case": "%s", "times": [%s], "check": [%s]}\n', c{1}, t, chk);
  end
end

function once (c, dir)
  raw = qel_read_raw (fullfile (dir, 'ev600_short_raw.fif'));
  if ~strcmp (c, 'load')
    d = run_case (c, raw);
  end
end

function data = run_case (c, raw)
  if strcmp (c, 'filter')
    r = qel_filter (raw, 1, 40);
  else
    r = qel_resample (raw, 250);
  end
  data = r.data;
end

function s = check_of (d)
  n = size (d);
  mid = d(ceil (n(1) / 2), ceil (n(2) / 2));
  s = sprintf ('"%.6g", "%.6g", "%.6g", "%dx%d"', d(1), mid, d(end), n(1), n(2));
end
