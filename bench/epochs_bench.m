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
%     defaults  qel_epochs (ev600p_short_raw.fif, events, -0.2, 0.5, 'proj', true):
%             the defaults, baseline [-Inf, 0], and the file's 6 projectors;
%             without 'proj' when this qel_epochs does not take it
%             in turns with the plain road: the result allocated once,
%             each epoch's stretch of each buffer read by fread into it
%             (tool "plain_road", the buffers' places found untimed)
%     average qel_average of the epochs of defaults (made once, untimed),
%             in turns with the plain road: sum (ep.data, 3) / n, the
%             data channels picked from that (tool "plain_road")
%     read    qel_read_epochs (ev600-epo.fif): the same epochs from disk
%
%   Each case runs once untimed, then n times; one line per case:
%     BENCH {"tool": "qel", "case": ..., "times": [...], "check": [...], "proj": ...}
%   check holds three values of the result (first, middle, last) and its
%   shape; proj is whether 'proj', true was passed (defaults and average).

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
  proj = {'false', 'true'};
  proj = proj{takes_proj () + 1};
  for c = {'epochs', 'defaults', 'average', 'read'}
    tools = {'qel'};
    if strcmp (c{1}, 'average')
      ep = defaults (dir);
      fn = {@() average_of(ep), @() plain_average(ep)};
      tools = {'qel', 'plain_road'};
    elseif strcmp (c{1}, 'epochs')
      plan = epochs_plan (dir);
      fn = {@() run_case(c{1}, dir), @() plain_epochs(plan)};
      tools = {'qel', 'plain_road'};
    else
      fn = {@() run_case(c{1}, dir)};
    end
    [t, chk] = bench_runs (fn, runs, @check_of);
    clear ep fn;
    for j = 1:numel (tools)
      fprintf ('BENCH {"tool": "%s", "case": "%s", "times": [%s], "check": [%s], "proj": %s}\n', ...
               tools{j}, c{1}, t{j}, chk{j}, proj);
    end
  end
end

function plan = epochs_plan (dir)
  % Where the plain road of the epochs case reads (found untimed): each
  % data buffer's samples' first byte, first sample and count, and each
  % epoch's first sample as qel_epochs takes it.
  F = fullfile (dir, 'ev600_short_raw.fif');
  T = qel_tags (F);
  info = qel_read_info (F);
  buf = find (T.kind == 300);
  n = T.size(buf) / (2 * info.nchan);
  plan.F = F;
  plan.at = T.pos(buf) + 16;
  plan.s0 = [0, cumsum(n(1:end - 1))];
  plan.n = n;
  plan.C = info.nchan;
  plan.cal = reshape ([info.chs.range] .* [info.chs.cal], [], 1);
  ev = load (fullfile (dir, 'ev600_events.txt'));
  sf = info.sfreq;
  plan.first = round (ev(:, 1).' - 0.2 * sf) - info.first_samp;
  plan.len = round (0.7 * sf) + 1;
end

function x = plain_epochs (plan)
  % The floor of the epochs case on this host: the result allocated once,
  % then each epoch's stretch of each buffer read by fread ('int16=>double',
  % big-endian) into its columns, times range x cal.
  fid = fopen (plan.F, 'r');
  x = zeros (plan.C, plan.len, numel (plan.first));
  for k = 1:numel (plan.first)
    e0 = plan.first(k);
    e1 = e0 + plan.len;
    for j = find (plan.s0 + plan.n > e0 & plan.s0 < e1)
      a = max (e0, plan.s0(j));
      b = min (e1, plan.s0(j) + plan.n(j));
      fseek (fid, plan.at(j) + (a - plan.s0(j)) * plan.C * 2, 'bof');
      x(:, a - e0 + 1:b - e0, k) = fread (fid, [plan.C, b - a], 'int16=>double', 0, 'ieee-be') .* plan.cal;
    end
  end
  fclose (fid);
end

function data = plain_average (ep)
  % The floor of an average on this host: one sum over the epochs (in
  % their order, as numpy's mean over its first axis), no copy of the
  % epochs, the data channels (not STI 014) picked from the small result.
  data = sum (ep.data, 3) / size (ep.data, 3);
  data = data(1:end - 1, :);
end

function data = run_case (c, dir)
  switch c
    case 'epochs'
      ev = load (fullfile (dir, 'ev600_events.txt'));
      ep = qel_epochs (fullfile (dir, 'ev600_short_raw.fif'), ev, -0.2, 0.5, 'baseline', []);
    case 'defaults'
      ep = defaults (dir);
    case 'average'
      ep = qel_average (defaults (dir));
    otherwise
      ep = qel_read_epochs (fullfile (dir, 'ev600-epo.fif'));
  end
  data = ep.data;
end

function ep = defaults (dir)
  ev = load (fullfile (dir, 'ev600_events.txt'));
  F = fullfile (dir, 'ev600p_short_raw.fif');
  if takes_proj ()
    ep = qel_epochs (F, ev, -0.2, 0.5, 'proj', true);
  else
    ep = qel_epochs (F, ev, -0.2, 0.5);
  end
end

function data = average_of (ep)
  evk = qel_average (ep);
  data = evk.data;
end

function yes = takes_proj ()
  % Whether qel_epochs knows the option 'proj': its options are read
  % before anything else, so a call with no file fails on them first.
  persistent known;
  if isempty (known)
    try
      qel_epochs ('', zeros (0, 3), 0, 0, 'proj', true);
      known = true;
    catch err
      known = isempty (strfind (err.message, 'unknown option ''proj'''));
    end
  end
  yes = known;
end

function s = check_of (d)
  n = size (d);
  if ndims (d) == 2
    mid = d(ceil (n(1) / 2), ceil (n(2) / 2));
    s = sprintf ('"%.17g", "%.17g", "%.17g", "%dx%d"', d(1), mid, d(end), n(1), n(2));
    return;
  end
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
