function [runs, args, done] = bench_options (args, once)
%BENCH_OPTIONS  The options that every *_bench.m takes.
%
%   [RUNS, ARGS, DONE] = bench_options (ARGS, ONCE) reads a leading
%   '--once' or '--runs', n from the cell ARGS.  '--once', X...: calls
%   ONCE (X...) a single time, for peak memory, or for '--once', 'none'
%   only loads the module; DONE is then true.  Else RUNS is n (5 without
%   '--runs') and ARGS what follows it.

  runs = 5;
  done = numel (args) >= 2 && strcmp (args{1}, '--once');
  if done
    if strcmp (args{2}, 'none')
      qel_core (1, zeros (1, 16, 'uint8'));
    else
      once (args{2:end});
    end
  elseif numel (args) >= 2 && strcmp (args{1}, '--runs')
    runs = args{2};
    args = args(3:end);
  end
end
