function fieldtrip_bench (dir, runs)
%FIELDTRIP_BENCH  qel_fieldtrip against FieldTrip's own FIFF path, in one run.
%
%   fieldtrip_bench (DIR, RUNS)
%
%   DIR holds r60_short_raw.fif (306 channels x 60 s) and one10_raw.fif
%   (one sample per tag) from bench/make_reader_files.py, and NAME_k.fif
%   links to them (k = 1..5), so that each timed call meets a file neither
%   reader has seen just before (qel_fieldtrip keeps the last 4).  The two
%   readers take turns, RUNS rounds after one untimed round; per round the
%   ratio FieldTrip's time / ours.  One line per case:
%     BENCH {"case": ..., "ours": median s, "fieldtrip": median s,
%            "ratio": median, "ratio_min": ..., "ratio_max": ...}
%   Cases: header (ft_read_header), header+event (and ft_read_event),
%   preprocessing (ft_preprocessing of 60 trials of 1 s: a header, an
%   event list and 60 data calls), read_data (ft_read_data of all 60 s
%   after an untimed ft_read_header of the same file), one_per_tag
%   (ft_read_header and ft_read_data of all of one10_raw.fif).
%   Needs qel_core, matlab/, tests/octave/ (e2e_fieldtrip) on the path.

  if nargin < 2
    runs = 7;
  end
  if ~e2e_fieldtrip ()
    error ('fieldtrip_bench: FieldTrip (../shared/fieldtrip) is absent');
  end
  big = @(k) fullfile (dir, sprintf ('r60_short_%d.fif', k));
  one = @(k) fullfile (dir, sprintf ('one10_%d.fif', k));
  cases = {'header',        @(f, k) header_only (big (k), f)
           'header+event',  @(f, k) header_event (big (k), f)
           'preprocessing', @(f, k) preprocessing (big (k), f)
           'read_data',     @(f, k) read_data (big (k), f)
           'one_per_tag',   @(f, k) header_data (one (k), f)};
  fmts = {'qel_fieldtrip', 'neuromag_fif'};
  for c = 1:size (cases, 1)
    fn = cases{c, 2};
    t = zeros (2, runs);
    for r = 0:runs
      k = mod (r, 5) + 1;
      for j = 1:2
        [~, s] = fn (fmts{j}, k);
        if r > 0
          t(j, r) = s;
        end
      end
    end
    q = t(2, :) ./ t(1, :);
    fprintf (['BENCH {"case": "%s", "ours": %.6f, "fieldtrip": %.6f, "ratio": %.2f, ', ...
              '"ratio_min": %.2f, "ratio_max": %.2f}\n'], cases{c, 1}, median (t(1, :)), ...
             median (t(2, :)), median (q), min (q), max (q));
  end
end

function [hdr, s] = header_only (F, fmt)
  t0 = tic;
  hdr = ft_read_header (F, 'headerformat', fmt);
  s = toc (t0);
end

function [hdr, s] = header_event (F, fmt)
  t0 = tic;
  hdr = ft_read_header (F, 'headerformat', fmt);
  ev = ft_read_event (F, 'header', hdr, 'eventformat', fmt); %#ok<NASGU>
  s = toc (t0);
end

function [data, s] = preprocessing (F, fmt)
  cfg = struct ('dataset', F, 'headerformat', fmt, 'dataformat', fmt, 'eventformat', fmt);
  b = (0:59)' * 1000 + 1;
  cfg.trl = [b, b + 999, zeros(60, 1)];
  t0 = tic;
  evalc ('data = ft_preprocessing (cfg);');
  s = toc (t0);
end

function [dat, s] = read_data (F, fmt)
  hdr = ft_read_header (F, 'headerformat', fmt);
  t0 = tic;
  dat = ft_read_data (F, 'header', hdr, 'dataformat', fmt, 'begsample', 1, 'endsample', hdr.nSamples, ...
                      'chanindx', 1:hdr.nChans);
  s = toc (t0);
end

function [dat, s] = header_data (F, fmt)
  t0 = tic;
  hdr = ft_read_header (F, 'headerformat', fmt);
  dat = ft_read_data (F, 'header', hdr, 'dataformat', fmt, 'begsample', 1, 'endsample', hdr.nSamples, ...
                      'chanindx', 1:hdr.nChans);
  s = toc (t0);
end
