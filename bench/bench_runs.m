function [times, chk] = bench_runs (fn, runs, check)
%BENCH_RUNS  Times RUNS calls of FN after one untimed call.
%
%   [TIMES, CHK] = bench_runs (FN, RUNS, CHECK) calls FN () once untimed
%   and gives CHECK (its result) in CHK, then times RUNS calls with tic and
%   toc, each result cleared before the next call so that no two are held.
%   TIMES is the seconds as the BENCH lines print them: '%.6f' each,
%   joined by ', '.

  d = fn ();
  chk = check (d);
  clear d;
  t = zeros (1, runs);
  for r = 1:runs
    t0 = tic;
    d = fn ();
    t(r) = toc (t0);
    clear d;
  end
  times = strjoin (arrayfun (@(x) sprintf ('%.6f', x), t, 'UniformOutput', false), ', ');
end
