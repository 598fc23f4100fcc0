function test_filter ()
%TEST_FILTER  qel_filter and qel_notch_filter against MNE-Python 1.3.
%  tests/mne/make_filter_fixtures.py has MNE design filters
%  (create_filter: the taps compared before any is applied, to 1e-15),
%  filter a loaded recording with annotations that cut it (kinds, options,
%  picks with bad channels, skip_by_annotation, phase, pad), notch it, cut
%  epochs of a cropped and filtered raw and filter those and their
%  average, and save a filtered raw.  Each is done here from the same
%  file: the data within 1e-10 of the largest value of the channel type,
%  info.highpass and lowpass equal, qel_write_raw of the filtered raw
%  MNE's save byte for byte but for the machine ids and the samples' last
%  bits.  Then the calls MNE refuses.
  d = e2e_generated_dir ('make_filter_fixtures.py', 'filter_fixtures', 'manifest.txt', ...
                         'make_proj_fixtures.py');
  fif = fullfile (d, 'filt_raw.fif');
  M = load (fullfile (d, 'cases.mat'));
  raw = qel_read_raw (fif);
  check_design (M.design);
  worst = check_raw (raw, M.raw, fif);
  worst = max (worst, check_notch (raw, M.notch));
  check_epochs (raw, M.epochs);
  worst = max (worst, check_resample (d, M.resample));
  check_epochs_resample (raw, M.epochs, M.epochs_resample);
  check_write (raw, fullfile (d, 'filt_mne_raw.fif'));
  check_refused (raw, M.refused);
  fprintf ('test_filter: largest difference from MNE %.3g of the channel type''s largest value\n', worst);
  if exist ('qel_oct_read', 'file') == 3
    module_refusals ();
    without_module ();
  end
end

function module_refusals ()
  % The module's filter commands refuse what the .m layer never gives.
  X = ones (3, 8);
  fir = {X, 1:2, 0, 8, {[0.5, 0.5]}, 'zero', 'reflect_limited'};
  res = {X, 1:2, [2, 2], 6, 5, 1, ones(7, 1), 'edge'};
  cases = {fir, 2, {1, 2}, 'X must be a real'; fir, 2, single(1) + 1i, 'X must be a real'; ...
           fir, 3, 0:1, 'rows element 1'; fir, 3, 4, 'rows element 1'; ...
           fir, 4, [0, 4], 'one element per span'; fir, 5, 9, 'off element 1'; ...
           fir, 6, [0.5, 0.5], 'taps must be a cell'; fir, 6, {[]}, 'taps 1'; ...
           fir, 8, 'wrap', 'pad must be'; fir, 1, 'filt_x', 'usage'; ...
           res, 4, 1, 'npads must hold two'; res, 7, 4, 'exceed new_len'; ...
           res, 8, ones(6, 1), 'w must hold 7 weights'};
  for k = 1:size (cases, 1)
    args = [{'filt_fir'}, cases{k, 1}];
    if numel (cases{k, 1}) == 8
      args{1} = 'filt_resample';
    end
    args{cases{k, 2}} = cases{k, 3};
    e2e_expect_failure ('qel_core:badArgument', @() qel_oct_read (args{:}), sprintf ('module refusal %d', k), ...
                        {cases{k, 4}});
  end
  % Spans in turn, rows left alone and a one-tap filter: copied and scaled.
  Y = qel_oct_read ('filt_fir', X, 2, [0, 5], [3, 8], {2, 3}, 'zero', 'edge');
  assert (isequal (Y, [ones(1, 8); 2, 2, 2, 1, 1, 3, 3, 3; ones(1, 8)]), 'one-tap spans through the module');
end

function without_module ()
  % The same checks in a child Octave without qel_oct_read: the .m road.
  [src, bld] = e2e_dirs ();
  mods = tempname ();
  mkdir (mods);
  copyfile (fullfile (bld, 'octave', 'qel_core.mex'), mods);
  copyfile (fullfile (bld, 'octave', 'qel_core.m'), mods);
  octave = fullfile (OCTAVE_HOME (), 'bin', 'octave-cli');
  if ~exist (octave, 'file')
    octave = 'octave-cli';
  end
  cmd = sprintf (['"%s" --no-gui --norc --no-history --quiet --no-window-system --path "%s" --path "%s" ', ...
                  '--path "%s" --eval "test_filter (); exit (2 * (exist (''qel_oct_read'', ''file'') == 3))" 2>&1 < /dev/null'], ...
                 octave, mods, fullfile (src, 'matlab'), fileparts (mfilename ('fullpath')));
  [status, text] = system (cmd);
  rmdir (mods, 's');
  assert (status == 0 && ~isempty (strfind (text, 'largest difference from MNE')), ...
          'test_filter without the module exited with %d:\n%s', status, text);
  fprintf ('test_filter without the module: %s', text(strfind (text, 'largest difference'):end));
end

function check_design (C)
  % create_filter's taps for kinds, rates, windows and lengths.
  for k = 1:numel (C)
    c = C{k};
    args = e2e_cellrow (c.opts);
    [~, h] = qel_filter (design_input (c.sfreq), nan_empty (c.l), nan_empty (c.h), args{:});
    if c.padlen >= 0
      % IIR: the second-order sections and the padding.
      assert (isstruct (h) && h.padlen == c.padlen, 'design %d: padlen %d, MNE %d', k, h.padlen, c.padlen);
      assert (isequal (size (h.sos), size (c.h_taps)) && max (abs (h.sos(:) - c.h_taps(:))) <= 1e-15, ...
              'design %d: sections differ', k);
      continue;
    end
    ref = reshape (c.h_taps, 1, []);
    assert (isequal (size (h), size (ref)), 'design %d: %d taps, MNE %d', k, numel (h), numel (ref));
    assert (max (abs (h - ref)) <= 1e-15, 'design %d: taps differ by %g', k, max (abs (h - ref)));
  end
end

function X = design_input (sfreq)
  % An evoked set of one channel, long enough for every design.
  info = qel_create_info ({'EEG 001'}, sfreq, 'eeg');
  X = struct ('data', zeros (1, 40000), 'info', info, 'nave', 1, 'times', (0:39999) / sfreq);
end

function worst = check_raw (raw, C, fif)
  worst = 0;
  for k = 1:numel (C)
    c = C{k};
    args = e2e_cellrow (c.opts);
    what = sprintf ('raw case %d (%g, %g %s)', k, c.l, c.h, strjoin (cellfun (@disp_text, args, 'UniformOutput', false), ' '));
    [r, h] = qel_filter (raw, nan_empty (c.l), nan_empty (c.h), args{:});
    assert (isa (r.data, 'double') && isequal (size (r.data), size (c.data)), '%s: data shape', what);
    worst = max (worst, compare (r.data, c.data, raw.info, what));
    assert (isequal (r.info.highpass, c.highpass) && isequal (r.info.lowpass, c.lowpass), ...
            '%s: highpass %g lowpass %g, MNE %g %g', what, r.info.highpass, r.info.lowpass, c.highpass, c.lowpass);
    if isstruct (h)
      h = h.sos;
      ref = c.design;
    else
      ref = reshape (c.design, 1, []);
    end
    assert (isequal (size (h), size (ref)) && max (abs (h(:) - ref(:))) <= 1e-15, '%s: design', what);
    assert (isequal (rmfield (r, {'data', 'info'}), rmfield (raw, {'data', 'info'})), '%s: other fields changed', what);
  end
  % A struct read with picks filters its own rows, as MNE's Raw of them.
  p = qel_read_raw (fif, 'picks', {'EEG 002', 'MEG 0121', 'STI 014'});
  r = qel_filter (p, 1, 40);
  full = qel_filter (raw, 1, 40, 'picks', {'EEG 002', 'MEG 0121'});
  rows = [find(strcmp (raw.ch_names, 'EEG 002')), find(strcmp (raw.ch_names, 'MEG 0121'))];
  assert (max (max (abs (r.data(1:2, :) - full.data(rows, :)))) < 1e-25 && isequal (r.data(3, :), p.data(3, :)), ...
          'a struct read with picks');
  % No band with 'iir' leaves the data as they are (MNE fails on its
  % missing padlen there).
  r = qel_filter (raw, [], [], 'method', 'iir');
  assert (isequal (r.data, raw.data) && isequaln (r.info, raw.info), 'an IIR filter of no band changed the data');
  % Single samples come back single, filtered in double.
  s = raw;
  s.data = single (s.data);
  r = qel_filter (s, [], 30);
  assert (isa (r.data, 'single'), 'single data came back %s', class (r.data));
end

function worst = check_notch (raw, C)
  % Raw.notch_filter: one and several frequencies, widths, picks, length;
  % the info left as it was.
  worst = 0;
  for k = 1:numel (C)
    c = C{k};
    args = e2e_cellrow (c.opts);
    r = qel_notch_filter (raw, c.freqs, args{:});
    what = sprintf ('notch case %d (%s)', k, mat2str (c.freqs));
    worst = max (worst, compare (r.data, c.data, raw.info, what));
    assert (isequaln (r.info, raw.info), '%s: the info changed', what);
  end
  bad = {{124.5}, {[]}, {50, 'notch_widths', -1}, {[50, 51]}, {50, 'trans_bandwidth', 0}, ...
         {50, 'notch_widths', [1, 2]}, {[50, 100], 'method', 'iir'}};
  for k = 1:numel (bad)
    e2e_expect_failure ('qel_core:badArgument', @() qel_notch_filter (raw, bad{k}{:}), sprintf ('bad notch %d', k));
  end
  e2e_expect_failure ('qel_core:unsupported', @() qel_notch_filter (raw, 50, 'method', 'spectrum_fit'), ...
                      'spectrum_fit');
end

function check_epochs (raw, E)
  % Epochs of a cropped and filtered raw; the epochs and their average
  % filtered (pad 'edge', MNE's default for them).
  cf = qel_filter (qel_crop (raw, 1, 9), 1, 30);
  ep = qel_epochs (cf, E.events, -0.1, 0.3, 'proj', false, 'baseline', []);
  compare (ep.data, E.data, ep.info, 'epochs of a cropped and filtered raw');
  f = qel_filter (ep, [], 40);
  compare (f.data, E.data_filt, ep.info, 'filtered epochs');
  assert (isequal (f.info.lowpass, E.lowpass), 'epochs lowpass %g, MNE %g', f.info.lowpass, E.lowpass);
  evk = qel_filter (qel_average (ep), 2, []);
  compare (evk.data, E.evoked, evk.info, 'filtered evoked');
  assert (isequal (evk.info.highpass, E.evoked_highpass), 'evoked highpass');
end

function worst = check_resample (d, C)
  % Raw.resample (sfreq, events=): down, up, odd rates, npad, window,
  % stim_picks, a crop, a dated recording: data, first_samp, times,
  % sfreq, lowpass, the events moved, the annotations kept.
  worst = 0;
  for k = 1:numel (C)
    c = C{k};
    args = e2e_cellrow (c.opts);
    raw = qel_read_raw (fullfile (d, c.file));
    if ~isnan (c.crop(1))
      raw = qel_crop (raw, c.crop(1), nan_empty (c.crop(2)));
    end
    what = sprintf ('resample %d (%s to %g Hz)', k, c.file, c.sfreq);
    assert (raw.first_samp == c.old_first, '%s: first_samp before', what);
    [r, ev] = qel_resample (raw, c.sfreq, 'events', c.events_in, args{:});
    worst = max (worst, compare (r.data, c.data, raw.info, what));
    n = size (c.data, 2);
    assert (r.first_samp == c.first_samp && r.info.first_samp == c.first_samp && ...
            r.info.last_samp == c.first_samp + n - 1, '%s: first_samp %d, MNE %d', what, r.first_samp, c.first_samp);
    assert (isequal (r.times, (0:n - 1) / c.sfreq), '%s: times', what);
    assert (r.info.sfreq == c.sfreq && r.info.lowpass == c.lowpass, '%s: sfreq or lowpass', what);
    assert (isequal (ev, c.events), '%s: events %s, MNE %s', what, mat2str (ev), mat2str (c.events));
    assert (isequal (r.annotations.onset, e2e_emptyrow (c.annot_onset)) && ...
            isequal (r.annotations.duration, e2e_emptyrow (c.annot_duration)), '%s: annotations', what);
    % Epochs of the resampled raw at its moved events see the same data.
    if k == 1
      ep = qel_epochs (r, ev, -0.1, 0.2, 'proj', false, 'baseline', []);
      assert (isequal (size (ep.data, 2), 31), '%s: epochs of the resampled raw', what);
    end
  end
  raw = qel_read_raw (fullfile (d, C{1}.file));
  % Rows of very different size side by side, an odd count: each row as
  % in the whole recording's resample (which matched MNE's).
  names = {'EEG 001', 'MEG 0121', 'EOG 061'};
  p = qel_resample (qel_pick (raw, names), C{1}.sfreq);
  [~, rows] = ismember (names, raw.ch_names);
  compare (p.data, C{1}.data(rows, :), p.info, 'resample of three rows of unlike size');
  [~, none] = qel_resample (raw, 100);
  assert (isempty (none), 'events without events given');
  bad = {{0.5}, {0}, {-100}, {NaN}, {[100, 200]}, {'100'}, {100, 'npad', -1}, {100, 'npad', 'x'}, ...
         {100, 'window', 'kaiser'}, {100, 'events', [1, 2]}, {100, 'pad', 'wrap'}};
  for k = 1:numel (bad)
    e2e_expect_failure ('qel_core:badArgument', @() qel_resample (raw, bad{k}{:}), sprintf ('bad resample %d', k));
  end
  e2e_expect_failure ('qel_core:badArgument', @() qel_resample (raw, 0.5), 'sfreq 0.5', {'0.5'});
end

function check_epochs_resample (raw, E, S)
  % Epochs.resample and Evoked.resample (pad 'edge'): data and times.
  cf = qel_filter (qel_crop (raw, 1, 9), 1, 30);
  ep = qel_epochs (cf, E.events, -0.1, 0.3, 'proj', false, 'baseline', []);
  r = qel_resample (ep, 100);
  compare (r.data, S.data, ep.info, 'resampled epochs');
  assert (max (abs (r.times - S.times)) < 1e-12 && r.info.lowpass == S.lowpass, 'resampled epochs: times, lowpass');
  evk = qel_resample (qel_average (ep), 100);
  compare (evk.data, S.evoked, evk.info, 'resampled evoked');
  assert (max (abs (evk.times - S.evoked_times)) < 1e-12, 'resampled evoked: times');
end

function check_write (raw, theirs)
  % qel_write_raw of raw.filter (1, 40): MNE's save but for the ids and
  % the samples' last bits; the info the same.
  out = [tempname(), '_raw.fif'];
  c = onCleanup (@() delete_if (out));
  qel_write_raw (out, qel_filter (raw, 1, 40));
  nchan = numel (raw.ch_names);
  a = e2e_read_bytes (out);
  b = e2e_read_bytes (theirs);
  Ta = qel_tags (a);
  Tb = qel_tags (b);
  assert (isequal ([Ta.kind; Ta.type; Ta.size], [Tb.kind; Tb.type; Tb.size]), 'the written tags are not MNE''s');
  for k = 1:numel (Ta.pos)
    ia = Ta.pos(k) + 17:Ta.pos(k) + 16 + Ta.size(k);
    ib = Tb.pos(k) + 17:Tb.pos(k) + 16 + Tb.size(k);
    if any (Ta.kind(k) == [100, 103, 107, 108])
      continue;
    elseif Ta.kind(k) == 300
      % Channels fastest; one step of the last bit of the row's largest.
      x = reshape (double (swapbytes (typecast (a(ia), 'single'))), nchan, []);
      y = reshape (double (swapbytes (typecast (b(ib), 'single'))), nchan, []);
      tol = eps ('single') * max (abs (y), [], 2);
      assert (all (all (abs (x - y) <= repmat (tol, 1, size (y, 2)))), ...
              'data buffer at byte %d differs beyond the last bits', Ta.pos(k));
    else
      assert (isequal (a(ia), b(ib)), 'tag %d (kind %d) at byte %d differs from MNE''s', k, Ta.kind(k), Ta.pos(k));
    end
  end
end

function check_refused (raw, C)
  % Cut-offs at and above Nyquist, a negative band edge, lengths too
  % short, transition bands out of range, a length that is not a time.
  for k = 1:numel (C)
    c = C{k};
    args = e2e_cellrow (c.opts);
    e2e_expect_failure ('qel_core:badArgument', @() qel_filter (raw, nan_empty (c.l), nan_empty (c.h), args{:}), ...
                        sprintf ('refused %d', k));
  end
  e2e_expect_failure ('qel_core:badArgument', @() qel_filter (raw, 1, 130), 'h_freq past Nyquist', {'130'});
  e2e_expect_failure ('qel_core:badArgument', @() qel_filter (raw, -2, 40), 'negative l_freq', {'-2'});
  e2e_expect_failure ('qel_core:badArgument', @() qel_filter (raw, [1, 2], 40), 'two l_freq');
  e2e_expect_failure ('qel_core:badArgument', @() qel_filter (raw, 'a', 40), 'text l_freq');
  e2e_expect_failure ('qel_core:badArgument', @() qel_filter (raw, 1, 40, 'phase', 'minimum'), 'phase minimum');
  e2e_expect_failure ('qel_core:badArgument', @() qel_filter (raw, 1, 40, 'fir_design', 'firwin2'), 'firwin2');
  e2e_expect_failure ('qel_core:badArgument', @() qel_filter (raw, 1, 40, 'iir_params', struct ('order', 2)), ...
                      'iir_params without iir');
  e2e_expect_failure ('qel_core:badArgument', @() qel_filter (raw, 1, 40, 'picks', 99), 'pick out of range');
  e2e_expect_failure ('qel_core:badArgument', @() qel_filter (struct ('a', 1), 1, 40), 'not a recording');
  e2e_expect_failure ('qel_core:badArgument', @() qel_filter (raw, 1), 'no h_freq');
end

function worst = compare (x, y, info, what)
  % Within 1e-10 of the largest value of each channel type.
  assert (isequal (size (x), size (y)), '%s: size %s, MNE %s', what, mat2str (size (x)), mat2str (size (y)));
  kinds = arrayfun (@(c) c.kind * 1000 + c.unit, info.chs);
  worst = 0;
  for t = unique (kinds)
    rows = kinds == t;
    top = max (max (max (abs (y(rows, :, :)))));
    diff = max (max (max (abs (x(rows, :, :) - y(rows, :, :)))));
    if top > 0
      worst = max (worst, diff / top);
    end
    assert (diff <= 1e-10 * top, '%s: channels of kind/unit %d differ by %g of %g', what, t, diff, top);
  end
end

function v = nan_empty (v)
  if isnumeric (v) && isscalar (v) && isnan (v)
    v = [];
  end
end

function t = disp_text (v)
  if ischar (v)
    t = v;
  elseif iscell (v)
    t = ['{', strjoin(v, ','), '}'];
  elseif isstruct (v)
    t = ['struct(', strjoin(fieldnames (v)', ','), ')'];
  else
    t = mat2str (v);
  end
end

function delete_if (f)
  if exist (f, 'file')
    delete (f);
  end
end
