function events_bench (varargin)
%EVENTS_BENCH  Time qel_find_events on the events benchmark's files.
%
%   events_bench (F1, F2, ...)            5 timed runs per file
%   events_bench ('--runs', n, F1, ...)
%   events_bench ('--once', F)            one call, for peak memory
%   events_bench ('--once', 'none')       the module loaded, nothing read
%   events_bench ('--steps', F)           where the time of one call goes
%
%   Each file runs once untimed, then n times; one line per file:
%     BENCH {"tool": "qel", "file": ..., "times": [...], "events": [...]}
%   events is the number of events and the sums of the three columns, to
%   compare with MNE-Python's.  The steps line times the open (tag walk
%   and info), the read of the stim channel through qel_raw_data (and
%   within these, fread and the module), by Octave's profiler, beside the
%   whole call unprofiled.  Needs qel_core and the reader functions on the path.

  [runs, args, done] = bench_options (varargin, @once);
  if done
    return;
  end
  if numel (args) >= 2 && strcmp (args{1}, '--steps')
    steps (args{2});
    return;
  end
  for k = 1:numel (args)
    F = args{k};
    [t, summary] = bench_runs (@() qel_find_events (F), runs, @summarize);
    [~, name, ext] = fileparts (F);
    fprintf ('BENCH {"tool": "qel", "file": "%s", "times": [%s], "events": [%s]}\n', [name, ext], t, summary);
  end
end

function once (F)
  ev = qel_find_events (F);
  fprintf ('ONCE %d events\n', size (ev, 1));
end

function s = summarize (ev)
  % The number of events and the sums of the three columns.
  s = sprintf ('%d, %.17g, %.17g, %.17g', size (ev, 1), sum (ev(:, 1)), sum (ev(:, 2)), sum (ev(:, 3)));
end

function steps (F)
  % Octave's profiler over one call: the total time in the open (tag walk
  % and info), in the stim channel's read through qel_raw_data, and in all.
  qel_find_events (F);
  t0 = tic;
  qel_find_events (F);
  t_all = toc (t0);
  profile clear;
  profile on;
  qel_find_events (F);
  profile off;
  P = profile ('info');
  names = {P.FunctionTable.FunctionName};
  at = @(n) cumulative (P.Hierarchical, names, n);
  [~, name, ext] = fileparts (F);
  fprintf (['STEPS {"file": "%s", "all": %.6f, "profiled": %.6f, "open": %.6f, "walk": %.6f, ', ...
            '"read": %.6f, "fread": %.6f, "decode": %.6f}\n'], [name, ext], t_all, at ('qel_find_events'), ...
           at ('qel_raw_open'), at ('qel_tag_walk'), at ('qel_raw_data'), at ('fread'), at ('qel_core'));
end

function t = cumulative (nodes, names, target)
  % The time of the calls of target in Octave's call tree (its callees
  % included; a call inside another of target counted once).
  t = 0;
  for k = 1:numel (nodes)
    n = names{nodes(k).Index};
    if strcmp (n, target) || (numel (n) > numel (target) && strcmp (n(end - numel (target):end), ['>', target]))
      t = t + nodes(k).TotalTime;
    elseif ~isempty (nodes(k).Children)
      t = t + cumulative (nodes(k).Children, names, target);
    end
  end
end
