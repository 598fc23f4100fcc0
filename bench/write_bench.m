function write_bench (varargin)
%WRITE_BENCH  Time qel_write_raw and qel_write_epochs against the plain road.
%
%   write_bench (FILESDIR, OUTDIR)                   median of 5 turns per road
%   write_bench ('--runs', n, FILESDIR, OUTDIR)
%   write_bench ('--once', case, FILESDIR, OUTDIR)   one write, for peak memory
%   write_bench ('--once', 'none')                   the module loaded, nothing read
%
%   FILESDIR holds r60_short_raw.fif, ev600_short_raw.fif and ev600-epo.fif; the files are
%   written into OUTDIR.  Cases, as in write_mne_bench.py:
%     raw_single  qel_read_raw (r60_short_raw.fif) (once, untimed: 306 x
%                 60000), then qel_write_raw (OUTDIR/qel_raw_single_raw.fif,
%                 raw, 'fmt', 'single', 'overwrite', true)
%     raw_short, raw_int, raw_double   the same with that 'fmt'
%                 (qel_CASE_raw.fif, as every raw case)
%     r10_single, r10_short   its first 10 s (qel_read_raw (..., 'stop',
%                 10000): 306 x 10000)
%     c4_single, c4_short   4 channels x 80 s of ev600_short_raw.fif
%                 (qel_pick (qel_read_raw (..., 'stop', 80000), 1:4))
%     evoked      qel_average of the epochs below, then qel_write_evoked
%                 (OUTDIR/qel-ave.fif, evk, 'overwrite', true)
%     epochs      qel_read_epochs (ev600-epo.fif) (once, untimed: 307 x 701
%                 x 150), then qel_write_epochs (OUTDIR/qel-epo.fif, ep,
%                 'overwrite', true), when this tree has qel_write_epochs
%                 (else one line SKIP {"case": "epochs", ...} and the
%                 plain road alone)
%   and per case the plain road: one fwrite of the data in the file's type
%   (big-endian float32 or float64, or for 'short' and 'int' the data ./
%   cal as int16 or int32) into
%   OUTDIR/plain_CASE.bin, fopen and fclose included.  It writes no FIFF
%   structure: the floor of writing those bytes on this host.
%   '--once', 'read_raw' and '--once', 'read_epochs' only read the data.
%
%   The two roads of a case each run once untimed, then take turns n
%   times; one line per road:
%     BENCH {"tool": "qel"|"plain_road", "case": ..., "times": [...], "check": [...]}
%   check holds the written file's size.

  args = varargin;
  if numel (args) >= 2 && strcmp (args{1}, '--once') && strncmp (args{2}, 'read_', 5)
    source (args{2}(6:end), args{3});
    return;
  end
  [runs, args, done] = bench_options (args, @once);
  if done
    return;
  end
  [files, out] = args{1:2};
  if ~exist (out, 'dir')
    mkdir (out);
  end
  for c = {'raw_single', 'raw_short', 'raw_int', 'raw_double', 'epochs', 'evoked', ...
           'r10_single', 'r10_short', 'c4_single', 'c4_short'}
    x = source (c{1}, files);
    fns = {@() write_qel(c{1}, x, out), @() write_plain(c{1}, x, out)};
    tools = {'qel', 'plain_road'};
    if strcmp (c{1}, 'epochs') && ~exist ('qel_write_epochs', 'file')
      fprintf ('SKIP {"case": "epochs", "why": "qel_write_epochs is not on the path"}\n');
      fns = fns(2);
      tools = tools(2);
    end
    [t, chk] = bench_runs (fns, runs, @(f) sprintf ('"%d"', file_size (f)));
    clear x fns;
    for j = 1:numel (tools)
      fprintf ('BENCH {"tool": "%s", "case": "%s", "times": [%s], "check": [%s]}\n', ...
               tools{j}, c{1}, t{j}, chk{j});
    end
  end
end

function once (c, files, out)
  write_qel (c, source (c, files), out);
end

function x = source (c, files)
  switch strtok (c, '_')
    case 'epochs'
      x = qel_read_epochs (fullfile (files, 'ev600-epo.fif'));
    case 'evoked'
      x = qel_average (qel_read_epochs (fullfile (files, 'ev600-epo.fif')));
    case 'r10'
      x = qel_read_raw (fullfile (files, 'r60_short_raw.fif'), 'stop', 10000);
    case 'c4'
      x = qel_pick (qel_read_raw (fullfile (files, 'ev600_short_raw.fif'), 'stop', 80000), 1:4);
    otherwise
      x = qel_read_raw (fullfile (files, 'r60_short_raw.fif'));
  end
end

function F = write_qel (c, x, out)
  if strcmp (c, 'epochs')
    F = fullfile (out, 'qel-epo.fif');
    qel_write_epochs (F, x, 'overwrite', true);
  elseif strcmp (c, 'evoked')
    F = fullfile (out, 'qel-ave.fif');
    qel_write_evoked (F, x, 'overwrite', true);
  else
    [~, fmt] = strtok (c, '_');
    F = fullfile (out, ['qel_', c, '_raw.fif']);
    qel_write_raw (F, x, 'fmt', fmt(2:end), 'overwrite', true);
  end
end

function F = write_plain (c, x, out)
  % The data in the file's type, big-endian, in one fwrite.
  F = fullfile (out, ['plain_', c, '.bin']);
  fid = fopen (F, 'w', 'ieee-be');
  [~, fmt] = strtok (c, '_');
  cal = reshape ([x.info.chs.range] .* [x.info.chs.cal], [], 1);
  switch fmt
    case '_short'
      fwrite (fid, x.data ./ cal, 'int16');
    case '_int'
      fwrite (fid, x.data ./ cal, 'int32');
    case '_double'
      fwrite (fid, x.data, 'float64');
    otherwise
      fwrite (fid, x.data, 'float32');
  end
  fclose (fid);
end

function n = file_size (F)
  d = dir (F);
  n = d.bytes;
end
