function [times, chk] = bench_runs (fn, runs, check)
%BENCH_RUNS  Times RUNS calls of FN after one untimed call.
%
%   [TIMES, CHK] = bench_runs (FN, RUNS, CHECK) calls FN () once untimed
%   and gives CHECK (its result) in CHK, then times RUNS calls with tic and
%   toc, each result cleared before the next call so that no two are held.
%   TIMES is the seconds as the BENCH lines print them: '%.6f' each,
%   joined by ', '.
%   With FN a cell of functions, each is called once untimed, then they
%   take turns, RUNS rounds (so that a change of load falls on all alike);
%   TIMES and CHK are cells, one entry per function.

  if iscell (fn)
    [times, chk] = alternate (fn, runs, check);
    return;
  end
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

function [times, chk] = alternate (fns, runs, check)
  k = numel (fns);
  chk = cell (1, k);
  for j = 1:k
    d = fns{j} ();
    chk{j} = check (d);
    clear d;
  end
  t = zeros (k, runs);
  for r = 1:runs
    for j = 1:k
      t0 = tic;
      d = fns{j} ();
      t(j, r) = toc (t0);
      clear d;
    end
  end
  times = cell (1, k);
  for j = 1:k
    times{j} = strjoin (arrayfun (@(x) sprintf ('%.6f', x), t(j, :), 'UniformOutput', false), ', ');
  end
end
