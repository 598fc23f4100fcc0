function family_bench (varargin)
%FAMILY_BENCH  Time qel_read_forward on the family benchmark's file.
%
%   family_bench (F)                  5 timed runs
%   family_bench ('--runs', n, F)
%   family_bench ('--once', F)        one call, for peak memory
%   family_bench ('--once', 'none')   the module loaded, nothing read
%
%   One line: BENCH {"tool": "qel", "file": ..., "times": [...], "check": [...]}
%   check is the solution's shape and the sum of its values, to compare
%   with MNE-Python's.  Needs qel_core and the reader functions on the path.

  [runs, args, done] = bench_options (varargin, @once);
  if done
    return;
  end
  F = args{1};
  [t, chk] = bench_runs (@() qel_read_forward (F), runs, @summarize);
  [~, name, ext] = fileparts (F);
  fprintf ('BENCH {"tool": "qel", "file": "%s", "times": [%s], "check": [%s]}\n', [name, ext], t, chk);
end

function once (F)
  fwd = qel_read_forward (F);
  fprintf ('ONCE %d x %d\n', size (fwd.sol.data));
end

function s = summarize (fwd)
  s = sprintf ('%d, %d, %.17g', size (fwd.sol.data, 1), size (fwd.sol.data, 2), sum (fwd.sol.data(:)));
end
