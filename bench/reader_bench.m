function reader_bench (varargin)
%READER_BENCH  Time the reader functions on the reader benchmark's files.
%
%   reader_bench (F1, F2, ...)          median of 5 runs per case
%   reader_bench ('--runs', n, F1, ...)
%   reader_bench ('--once', case, F)    one read, for peak memory
%   reader_bench ('--once', 'none')     the module loaded, nothing read
%   reader_bench ('--profile', F)       Octave's profiler over qel_read_raw
%
%   The case follows from the file's name (see make_reader_files.py), as in
%   mne_reader_bench.py:
%     whole    r60_*   qel_read_raw (F); also the plain road and the demo's
%                      road (the whole file read, walked, decoded in one
%                      call, double, .* cal)
%     one      one*    qel_read_raw (F); also qel_tags (F)
%     small    small*  qel_read_raw (F), the plain road, and qel_read_info (F)
%                      (case info)
%     segment  others  qel_read_raw (F, 'start', 300000, 'stop', 360000);
%                      also the plain road
%
%   The plain road is the floor a reader can reach on the host: for each
%   data buffer, x(:, cols) = fread (fid, [C n], 'int16=>double', 0,
%   'ieee-be') .* cal into a result allocated once, the buffers' positions
%   and the calibration known beforehand (found untimed).
%
%   The roads of a case each run once untimed, then take turns n times;
%   one line per road:
%     BENCH {"tool": ..., "case": ..., "file": ..., "times": [...], "check": [...]}
%   check holds three samples of the result (first, middle, last).
%
%   Needs qel_core and the reader functions on the path.

  [runs, args, done] = bench_options (varargin, @run_case);
  if done
    return;
  end
  % The plain road at its best: malloc's mmap threshold raised above its
  % per-buffer temporaries (freeing a 16 MB block does it), so that they are
  % reused rather than faulted in afresh; else its time depends on what the
  % process allocated before.
  block = zeros (1, 2097152);
  clear block;
  if numel (args) >= 1 && strcmp (args{1}, '--profile')
    profile_read (args{2});
    return;
  end
  for k = 1:numel (args)
    F = args{k};
    c = case_of (F);
    tools = {c};
    if strcmp (c, 'whole')
      tools = {c, 'plain', 'demo'};
    elseif strcmp (c, 'one')
      tools = {c, 'tags'};
    elseif strcmp (c, 'small')
      tools = {c, 'plain', 'info'};
    else
      tools = {c, 'plain'};
    end
    plan = [];
    if any (strcmp (tools, 'plain'))
      plan = plain_plan (F, c);
    end
    fns = cell (1, numel (tools));
    for j = 1:numel (tools)
      fns{j} = @() run_case (tools{j}, F, plan);
    end
    [t, chk] = bench_runs (fns, runs, @check_of);
    names = struct ('whole', 'qel', 'segment', 'qel', 'one', 'qel', 'small', 'qel', 'info', 'qel', ...
                    'plain', 'plain_road', ...
                    'demo', 'demo_road', 'tags', 'qel_tags');
    [~, name, ext] = fileparts (F);
    for j = 1:numel (tools)
      cj = c;
      if strcmp (tools{j}, 'info')
        cj = 'info';
      end
      fprintf ('BENCH {"tool": "%s", "case": "%s", "file": "%s", "times": [%s], "check": [%s]}\n', ...
               names.(tools{j}), cj, [name, ext], t{j}, chk{j});
    end
  end
end

function c = case_of (F)
  [~, name] = fileparts (F);
  if strncmp (name, 'r60_', 4)
    c = 'whole';
  elseif strncmp (name, 'one', 3)
    c = 'one';
  elseif strncmp (name, 'small', 5)
    c = 'small';
  else
    c = 'segment';
  end
end

function d = run_case (c, F, plan)
  switch c
    case {'whole', 'one', 'small'}
      r = qel_read_raw (F);
      d = r.data;
    case 'info'
      info = qel_read_info (F);
      d = [info.nchan, info.sfreq, info.chs(end).cal];
    case 'segment'
      r = qel_read_raw (F, 'start', 300000, 'stop', 360000);
      d = r.data;
    case 'tags'
      T = qel_tags (F);
      d = T.pos;
    case 'demo'
      d = demo_road (F);
    case 'plain'
      d = plain_road (F, plan);
    otherwise
      error ('reader_bench: unknown case %s', c);
  end
end

function s = check_of (d)
  [r, c] = size (d);
  v = double ([d(1, 1), d(floor (r / 2) + 1, floor (c / 2) + 1), d(r, c)]);
  s = strjoin (arrayfun (@(x) sprintf ('"%.17g"', x), v, 'UniformOutput', false), ', ');
end

function plan = plain_plan (F, c)
  % Where the plain road reads: per data buffer its samples' first byte,
  % its first sample and its count; the range of samples the case reads.
  T = qel_tags (F);
  info = qel_read_info (F);
  C = info.nchan;
  buf = find (T.kind == 300);
  w = 2 + 2 * (T.type(buf(1)) == 4);
  n = T.size(buf) / (w * C);
  plan.at = T.pos(buf) + 16;
  plan.s0 = [0, cumsum(n(1:end - 1))];
  plan.n = n;
  plan.C = C;
  plan.w = w;
  plan.prec = 'int16=>double';
  if w == 4
    plan.prec = 'float32=>double';
  end
  plan.cal = reshape ([info.chs.range] .* [info.chs.cal], [], 1);
  plan.start = 0;
  plan.stop = sum (n);
  if strcmp (c, 'segment')
    plan.start = 300000;
    plan.stop = 360000;
  end
end

function x = plain_road (F, plan)
  % Each buffer's stretch in [start, stop) read by fread into its columns.
  fid = fopen (F, 'r');
  x = zeros (plan.C, plan.stop - plan.start);
  for j = find (plan.s0 + plan.n > plan.start & plan.s0 < plan.stop)
    a = max (plan.start, plan.s0(j));
    b = min (plan.stop, plan.s0(j) + plan.n(j));
    fseek (fid, plan.at(j) + (a - plan.s0(j)) * plan.C * plan.w, 'bof');
    x(:, a - plan.start + 1:b - plan.start) = fread (fid, [plan.C, b - a], plan.prec, 0, 'ieee-be') .* plan.cal;
  end
  fclose (fid);
end

function data = demo_road (F)
  % The road of examples/demo.m before the reader: the whole file in
  % memory, one tag walk, one decode of every buffer, double, .* cal.
  fid = fopen (F, 'r');
  B = fread (fid, Inf, '*uint8')';
  fclose (fid);
  [kind, type, tsize] = qel_core (7, B, numel (B));
  pos = fiff_tag_positions (tsize, kind);
  if numel (pos) >= 10000
    error ('reader_bench: %s has too many tags for the demo road', F);
  end
  kind = kind(1:numel (pos));
  [~, ~, ~, cal] = qel_core (8, B, pos(kind == 203));
  bufs = pos(kind == 300);
  if type(find (kind == 300, 1)) == 4
    raw = qel_core (13, B, bufs);
  else
    raw = qel_core (11, B, bufs);
  end
  nch = size (cal, 2);
  factor = double (cal(1, :)) .* double (cal(2, :));
  data = reshape (double (raw), nch, []) .* factor(:);
end

function profile_read (F)
  % Octave's profiler over qel_read_raw of F (the whole file, or the segment
  % for a long file), 5 runs: the time of each step of the road, from the
  % call tree, median over the runs, and its share of the median total.
  c = case_of (F);
  run_case (c, F, []);
  steps = {'zeros of the result', 'fread of the data buffers', 'decode (qel_core)', ...
           'calibration multiply (.*)', 'store into the result (own lines)', ...
           'tag walk (open)', 'info and raw layout (open)', 'other'};
  runs = 5;
  S = zeros (runs, numel (steps));
  total = zeros (runs, 1);
  for r = 1:runs
    profile ('clear');
    profile ('on');
    t0 = tic;
    run_case (c, F, []);
    total(r) = toc (t0);
    profile ('off');
    P = profile ('info');
    names = {P.FunctionTable.FunctionName};
    S(r, :) = tally (P.Hierarchical, names, {}, zeros (1, numel (steps)));
  end
  m = median (S, 1);
  [~, name, ext] = fileparts (F);
  fprintf ('PROFILE %s (%s): %.4f s median per read under the profiler (%d runs)\n', ...
           [name, ext], c, median (total), runs);
  for k = 1:numel (steps)
    fprintf ('STEP %-36s %8.4f s %5.1f %%\n', steps{k}, m(k), 100 * m(k) / sum (m));
  end
end

function acc = tally (H, names, path, acc)
  % Adds each node's own time to the step its place in the call tree names.
  for k = 1:numel (H)
    n = names{H(k).Index};
    p = [path, {n}];
    acc(step_of (p)) = acc(step_of (p)) + H(k).SelfTime;
    if ~isempty (H(k).Children)
      acc = tally (H(k).Children, names, p, acc);
    end
  end
end

function s = step_of (p)
  n = p{end};
  if any (strcmp (p, 'qel_tag_walk'))
    s = 6;
  elseif any (strcmp (p, 'qel_raw_open'))
    s = 7;
  elseif strcmp (n, 'zeros')
    s = 1;
  elseif any (strcmp (p, 'qel_src_span')) || any (strcmp (p, 'qel_src_read')) ...
         || any (strcmp (n, {'fread', 'fseek', 'typecast'}))
    s = 2;
  elseif strcmp (n, 'qel_core')
    s = 3;
  elseif any (strcmp (n, {'binary .*', 'bsxfun', 'times'}))
    s = 4;
  elseif strcmp (n, 'qel_read_raw')
    s = 5;
  else
    s = 8;
  end
end
