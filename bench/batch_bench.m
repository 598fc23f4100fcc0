function batch_bench (folder, runs, workers)
%BATCH_BENCH  A batch of recordings read and written by 1 to all workers (parcellfun).
%
%   batch_bench (FOLDER, RUNS, WORKERS)
%
%   FOLDER holds rec_NN_raw.fif from bench/batch_make_files.py.  Four roads,
%   each over every file, one at a time in this Octave (cellfun, the
%   serial run) and by parcellfun of Octave's parallel package with each
%   count of WORKERS (default [1 2 4 8 nproc]):
%     read         qel_read_raw, the whole struct sent back to this Octave
%     read_digest  qel_read_raw, each recording reduced where it is read
%                  (batch_digest: sums per channel), as an analysis does
%     write        qel_write_raw of each serially read struct, sent to a
%                  worker, into a temporary folder
%     read_write   each worker reads its file and writes it (batch_convert)
%   Each parallel result must equal the serial run's: the structs and
%   digests by isequaln (the channels' locations hold NaN), the written
%   files byte for byte.  The written files are removed before each call
%   (outside the timing), so that every write makes new files.  The roads
%   and worker counts take turns, RUNS rounds after one untimed round of
%   the parallel ones (the serial run above warms this Octave; the workers
%   stay up between rounds, as parcellfun keeps them); per
%   round the speedup is the serial time over the parallel one.  A pool's
%   start (new Octave sessions, each loading qel_core at its first call)
%   is timed apart: parcellfun_set_nproc (0), then read_digest once.
%   Lines:
%     MACHINE {"cores": n, "load": [1 5 15 min], "busy_others": k, ...}
%     BENCH {"road": ..., "workers": n, "median": s, "min": s, "max": s,
%            "speedup": median, "speedup_min": ..., "speedup_max": ...,
%            "efficiency": speedup / workers}
%     GOAL ROAD at 8 workers: efficiency (goal 0.75): met or missed
%     START {"workers": n, "seconds": s, "over_warm": s}
%   busy_others is the median count of running tasks of others, sampled
%   while this Octave's workers sleep (between rounds); free cores are
%   cores minus that.

  if nargin < 2
    runs = 5;
  end
  if nargin < 3
    workers = [1 2 4 8 nproc()];
  end
  workers = unique (workers(:)');
  pkg ('load', 'parallel');
  l = dir_list (folder);
  files = cellfun (@(n) fullfile (folder, n), l, 'UniformOutput', false);
  nf = numel (files);
  if nf == 0
    error ('batch_bench: no rec_*_raw.fif in %s', folder);
  end
  out = tempname ();
  mkdir (out);
  cleanup = onCleanup (@() remove_dir (out));
  fprintf ('batch_bench: %d recordings of %s in %s; writes in %s\n', nf, ...
           bytes_text (file_bytes (files{1})), folder, out);

  busy = others_busy ();
  m0 = machine (busy);

  % The serial run: its results are what every parallel one must equal.
  raws = cellfun (@qel_read_raw, files, 'UniformOutput', false);
  digests = cellfun (@batch_digest, files, 'UniformOutput', false);
  names = @(tag) cellfun (@(f) fullfile (out, tag, f), l, 'UniformOutput', false);
  mkdir (fullfile (out, 'serial'));
  cellfun (@batch_write, names ('serial'), raws);
  ref = cellfun (@read_bytes, names ('serial'), 'UniformOutput', false);

  roads = {'read', 'read_digest', 'write', 'read_write'};
  counts = [0 workers];
  for w = workers
    mkdir (fullfile (out, sprintf ('w%d', w)));
  end

  % Pool start: new sessions, the module loaded at the first call.
  start = zeros (1, numel (workers));
  for j = 1:numel (workers)
    parcellfun_set_nproc (0);
    t0 = tic;
    d = parcellfun (workers(j), @batch_digest, files, 'UniformOutput', false);
    start(j) = toc (t0);
    check (isequaln (d, digests), 'read_digest', workers(j), 'the pool''s first call');
  end
  parcellfun_set_nproc (max (workers));

  t = zeros (numel (roads), numel (counts), runs);
  for r = 0:runs
    if r > 0
      busy(end + 1) = others_busy ();
    end
    for c = 1 + (r == 0):numel (counts)
      w = counts(c);
      tag = ifelse_text (w == 0, 'serial', sprintf ('w%d', w));
      for k = 1:numel (roads)
        if any (strcmp (roads{k}, {'write', 'read_write'}))
          clear_dir (fullfile (out, tag));
        end
        [s, res] = run_road (roads{k}, w, files, raws, names (tag));
        if r > 0
          t(k, c, r) = s;
        end
        switch roads{k}
          case 'read'
            ok = isequaln (res, raws);
          case 'read_digest'
            ok = isequaln (res, digests);
          otherwise
            ok = isequal (cellfun (@read_bytes, names (tag), 'UniformOutput', false), ref);
        end
        check (ok, roads{k}, w, sprintf ('round %d', r));
        clear res;
      end
    end
  end
  m1 = machine (busy);
  fprintf ('MACHINE %s\n', m0);
  fprintf ('MACHINE %s\n', m1);

  for k = 1:numel (roads)
    for c = 1:numel (counts)
      w = counts(c);
      x = squeeze (t(k, c, :))';
      sp = squeeze (t(k, 1, :))' ./ x;
      fprintf (['BENCH {"road": "%s", "workers": %d, "median": %.4f, "min": %.4f, "max": %.4f, ' ...
                '"speedup": %.2f, "speedup_min": %.2f, "speedup_max": %.2f, "efficiency": %.2f}\n'], ...
               roads{k}, w, median (x), min (x), max (x), median (sp), min (sp), max (sp), ...
               median (sp) / max (w, 1));
    end
  end
  c8 = find (counts == 8);
  for k = 1:numel (roads)
    if ~isempty (c8)
      e = median (squeeze (t(k, 1, :)) ./ squeeze (t(k, c8, :))) / 8;
      fprintf ('GOAL %s at 8 workers: %.2f of linear (goal 0.75): %s\n', roads{k}, e, ...
               ifelse_text (e >= 0.75, 'met', 'missed'));
    end
  end
  warm = squeeze (median (t(2, 2:end, :), 3));
  for j = 1:numel (workers)
    fprintf ('START {"workers": %d, "seconds": %.3f, "over_warm": %.3f}\n', ...
             workers(j), start(j), start(j) - warm(j));
  end
  parcellfun_set_nproc (0);
end

function [s, res] = run_road (road, w, files, raws, out)
  switch road
    case 'read'
      fn = @qel_read_raw;
      args = {files};
    case 'read_digest'
      fn = @batch_digest;
      args = {files};
    case 'write'
      fn = @batch_write;
      args = {out, raws};
    case 'read_write'
      fn = @batch_convert;
      args = {files, out};
  end
  t0 = tic;
  if w == 0
    res = cellfun (fn, args{:}, 'UniformOutput', false);
  else
    res = parcellfun (w, fn, args{:}, 'UniformOutput', false);
  end
  s = toc (t0);
  res = reshape (res, 1, []);
end

function check (ok, road, w, when)
  if ~ok
    error ('batch_bench: %s with %d workers (%s) differs from the serial run', road, w, when);
  end
end

function l = dir_list (d)
  s = dir (fullfile (d, 'rec_*_raw.fif'));
  l = sort ({s.name});
end

function n = file_bytes (f)
  s = dir (f);
  n = s.bytes;
end

function b = read_bytes (f)
  fid = fopen (f, 'r');
  b = fread (fid, Inf, '*uint8');
  fclose (fid);
end

function t = bytes_text (n)
  t = sprintf ('%.1f MB', n / 1e6);
end

function t = ifelse_text (c, a, b)
  if c
    t = a;
  else
    t = b;
  end
end

function n = others_busy ()
  % Running tasks now, from /proc/loadavg's running/total, less the one
  % reading it; the median of a few looks 50 ms apart.
  v = zeros (1, 9);
  for j = 1:numel (v)
    x = sscanf (fileread ('/proc/loadavg'), '%f %f %f %d/%d');
    v(j) = x(4) - 1;
    pause (0.05);
  end
  n = median (v);
end

function m = machine (busy)
  x = sscanf (fileread ('/proc/loadavg'), '%f %f %f');
  m = sprintf (['{"cores": %d, "load": [%.2f, %.2f, %.2f], "busy_others": %g, ' ...
                '"busy_others_max": %g, "free_cores": %g}'], nproc (), x(1:3), ...
               median (busy), max (busy), nproc () - median (busy));
end

function clear_dir (d)
  s = dir (fullfile (d, '*.fif'));
  for j = 1:numel (s)
    delete (fullfile (d, s(j).name));
  end
end

function remove_dir (d)
  confirm_recursive_rmdir (false);
  rmdir (d, 's');
end
