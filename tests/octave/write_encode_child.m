function write_encode_child (out, result)
%WRITE_ENCODE_CHILD  Files and messages of the writers' samples, for test_write_encode.
%  WRITE_ENCODE_CHILD (OUT, RESULT) writes raw files in each fmt (picks,
%  single data, an acquisition of values near each type's edges), epochs in
%  'single' and 'double' and an evoked file into the folder OUT, and
%  writes to the file RESULT one line per warning or error the writers
%  gave, then 'done'.  Run with and without the module qel_encode on the
%  path, its files and lines must be the same.
  fid = fopen (result, 'w');
  closer = onCleanup (@() fclose (fid));
  info = qel_create_info ({'MEG 0111', 'MEG 0112', 'EEG 001', 'EOG 061', 'STI 014'}, 1000, ...
                          {'mag', 'grad', 'eeg', 'eog', 'stim'});
  n = 2500;
  t = (0:n - 1) / 1000;
  data = [3e-12 * sin(2 * pi * 7 * t); -2e-11 * cos(2 * pi * 3 * t) + 1e-13; 4e-5 * sin(2 * pi * t) .^ 3; ...
          1e-4 * (t - 1.2); zeros(1, n)];
  data(5, [300, 1300, 2300]) = [1, 2, 1];
  [info.chs.cal] = deal (1e-13, 1e-13 / 3, 1e-6, 7e-7, 1);
  raw = struct ('data', data, 'info', info, 'first_samp', 100);
  sets = {'fmt', 'single'; 'fmt', 'double'; 'fmt', 'int'; 'fmt', 'short'};
  for k = 1:size (sets, 1)
    say (fid, @() qel_write_raw (fullfile (out, sprintf ('r%d_raw.fif', k)), raw, sets{k, :}));
    say (fid, @() qel_write_raw (fullfile (out, sprintf ('p%d_raw.fif', k)), raw, sets{k, :}, ...
                                 'picks', [4, 1, 5], 'tmin', 0.3, 'buffer_size_sec', 0.7));
    s = raw;
    s.data = single (data);
    say (fid, @() qel_write_raw (fullfile (out, sprintf ('s%d_raw.fif', k)), s, sets{k, :}));
  end
  % The edges: a value beyond float32, one beyond 'short', a channel below
  % one step of 'short' (written as zeros).
  e = raw;
  e.data(2, 700) = 1e30;
  say (fid, @() qel_write_raw (fullfile (out, 'over_raw.fif'), e, 'fmt', 'single'));
  e = raw;
  e.data(3, 1900) = 40000 * e.info.chs(3).cal;
  say (fid, @() qel_write_raw (fullfile (out, 'short_raw.fif'), e, 'fmt', 'short'));
  e = raw;
  e.data(1, :) = 1e-14 * sin (t);
  say (fid, @() qel_write_raw (fullfile (out, 'lost_raw.fif'), e, 'fmt', 'short'));
  e.data(1, 5) = NaN;
  say (fid, @() qel_write_raw (fullfile (out, 'nan_raw.fif'), e, 'fmt', 'int'));

  F = fullfile (out, 'r1_raw.fif');
  ep = qel_epochs (F, [400, 0, 1; 1400, 0, 2; 2000, 0, 1], -0.1, 0.3, 'event_id', {'a', 1; 'b', 2}, ...
                   'baseline', [], 'proj', false);
  say (fid, @() qel_write_epochs (fullfile (out, 'e1-epo.fif'), ep));
  say (fid, @() qel_write_epochs (fullfile (out, 'e2-epo.fif'), ep, 'fmt', 'double'));
  ep.data = single (ep.data);
  say (fid, @() qel_write_epochs (fullfile (out, 'e3-epo.fif'), ep));
  evk = qel_average (qel_epochs (F, [400, 0, 1; 1400, 0, 2; 2000, 0, 1], -0.1, 0.3, 'proj', false), ...
                     'by_event_type', true);
  say (fid, @() qel_write_evoked (fullfile (out, 'v-ave.fif'), evk));
  fprintf (fid, 'done\n');
end

function say (fid, write)
  lastwarn ('');
  try
    write ();
  catch err
    fprintf (fid, 'error %s: %s\n', err.identifier, err.message);
  end
  [msg, id] = lastwarn ();
  if ~isempty (msg)
    fprintf (fid, 'warning %s: %s\n', id, msg);
  end
end
