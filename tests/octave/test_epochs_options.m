function test_epochs_options ()
%TEST_EPOCHS_OPTIONS  qel_epochs' decim, detrend, event_repeated and
%  on_missing against MNE-Python, on the files of
%  tests/mne/make_epochs_options_fixtures.py and the real empty-room
%  recording of the samples folder (skipped when absent).
%
%  decim with tmin off its grid and after 0, with baselines (None ends,
%  windows off the grid), rejection with and without a window, one time,
%  one channel and epoch, a split recording, low-passes either side of the
%  aliasing warning's limit, and epochs that meet the end of the recording
%  in the samples decimation drops (kept, crossed with tmin off the grid,
%  a baseline to the end, detrend and rejection windows); detrend 0 and 1
%  with and without a baseline and decim, on one time; event_repeated
%  'drop' and 'merge' on unsorted events with every code, a subset, a
%  merged name already in event_id and names of several parts; on_missing
%  'warn' and 'ignore', with merges; a selection by a name of two parts
%  and averages by event type of names that share a part.  Every field by
%  class, shape and value (data bit for bit; detrend 1 within 1e-12 of the
%  largest value of the channel's type), the warnings MNE gives, the
%  average and a selection by name of the epochs.  Then the errors (a
%  baseline past either end of the times among them).
  d = e2e_generated_dir ('make_epochs_options_fixtures.py', 'epochs_options_fixtures', ...
                         'manifest.txt', 'make_reader_fixtures.py');
  cases = e2e_manifest (d);
  state = warning ('off', 'backtrace');
  restore = onCleanup (@() warning (state));
  nreal = 0;
  worst = 0;
  for c = 1:numel (cases)
    name = cases{c}{1};
    fif = e2e_epochs_path (d, cases{c}{2});
    if ~exist (fif, 'file')
      e2e_skip ('test_epochs_options', sprintf ('%s (%s is absent)', name, fif));
      continue;
    end
    nreal = nreal + strncmp (name, 'real_', 5);
    M = load (fullfile (d, [name, '.mat']));
    args = epochs_args (M);
    lastwarn ('');
    t0 = tic;
    ep = qel_epochs (fif, M.ev, M.tmin_arg, M.tmax_arg, args{:});
    t = toc (t0);
    [~, said] = lastwarn ();
    warned = e2e_cellrow (M.warned);
    ids = {'aliasing', 'qel_core:aliasing'; 'missing', 'qel_core:missingEventId'; 'order', 'qel_core:eventOrder'};
    want = '';
    if ~isempty (warned)
      want = ids{strcmp (ids(:, 1), warned{end}), 2};
    end
    assert (strcmp (said, want), '%s: warning ''%s'', MNE''s ''%s''', name, said, want);
    raw = [];
    if isequal (M.detrend, 1)
      % The scale of a detrend's differences: the epochs before it.
      plain = args;
      plain{find (strcmp (plain, 'detrend')) + 1} = [];
      raw = qel_epochs (fif, M.ev, M.tmin_arg, M.tmax_arg, plain{:});
    end
    tol = check (name, ep, M, raw);
    worst = max (worst, tol);
    fprintf ('test_epochs_options: %-20s agrees with MNE (%d epochs of %d x %d, %.2f s%s)\n', name, ...
             size (ep.data, 3), size (ep.data, 1), size (ep.data, 2), t, ...
             e2e_ifelse (tol > 0, sprintf ('; detrend 1: %.2g of the largest value', tol), ''));
  end
  if nreal == 0
    e2e_skip ('test_epochs_options', ['the real recording (test_move_anon_erm_raw.fif of the samples ', ...
                                      'folder, $QEL_SAMPLES_DIR or ../shared/fiff-samples, is absent)']);
  end
  fprintf ('test_epochs_options: detrend 1 within %.2g of the largest value of a type\n', worst);
  check_errors (d);
end

function check_kept (name, ep, M)
  % The thresholds as structs in MNE's order ([] for None), the window as
  % MNE resolved it, the recording's rate (not the decimated one) and its
  % annotations.
  for key = {'reject', 'flat'}
    types = e2e_cellrow (M.(['kept_', key{1}, '_types']));
    got = ep.(key{1});
    if isempty (types)
      assert (isa (got, 'double') && isequal (size (got), [0, 0]), '%s: %s is %s, MNE''s None', name, key{1}, class (got));
    else
      vals = M.(['kept_', key{1}, '_vals']);
      assert (isstruct (got) && isequal (fieldnames (got)', types) ...
              && isequal (cellfun (@class, struct2cell (got), 'UniformOutput', false)', repmat ({'double'}, 1, numel (types))) ...
              && isequal (cell2mat (struct2cell (got))', vals(:)'), '%s: %s differs from MNE''s', name, key{1});
    end
  end
  win = e2e_cellrow (M.kept_win);
  assert (isequal ({ep.reject_tmin, ep.reject_tmax}, {e2e_emptyrow(win{1}), e2e_emptyrow(win{2})}), ...
          '%s: the rejection window %s to %s, MNE''s %s to %s', name, mat2str (ep.reject_tmin), ...
          mat2str (ep.reject_tmax), mat2str (win{1}), mat2str (win{2}));
  assert (isa (ep.raw_sfreq, 'double') && isequal (ep.raw_sfreq, M.raw_sfreq), '%s: raw_sfreq %s, MNE''s %g', ...
          name, mat2str (ep.raw_sfreq), M.raw_sfreq);
  A = ep.annotations;
  n = numel (M.annot_onset);
  assert (isequal (size (A.onset), [1, n]) && isequal (A.onset, reshape (M.annot_onset, 1, [])) ...
          && isequal (A.duration, reshape (M.annot_duration, 1, [])) ...
          && isequal (A.description, e2e_cellrow (M.annot_description)), ...
          '%s: %d annotations (%s), MNE''s %d (%s)', name, numel (A.onset), strjoin (A.description, ', '), ...
          n, strjoin (e2e_cellrow (M.annot_description), ', '));
end

function args = epochs_args (M)
  bl = e2e_baseline_arg (M.baseline_arg);
  args = {'event_id', [reshape(e2e_cellrow (M.id_names), [], 1), num2cell(reshape (M.id_codes, [], 1))], ...
          'baseline', bl, 'decim', M.decim, 'detrend', e2e_emptyrow(M.detrend), ...
          'event_repeated', M.event_repeated, 'on_missing', M.on_missing, 'proj', false};
  args = [args, e2e_reject_args(M)];
  if isfield (M, 'picks')
    args(end + 1:end + 2) = {'picks', e2e_cellrow(M.picks)};
  end
end

function tol = check (name, ep, M, raw)
  % Every field against MNE's; tol the largest difference of a detrend 1
  % case as a fraction of the largest value of the channel's type in raw,
  % the same epochs not detrended (0 for the others, which must agree bit
  % for bit).
  assert (isequal (fieldnames (ep)', {'data', 'times', 'tmin', 'tmax', 'events', 'event_id', 'selection', ...
                                      'drop_log', 'baseline', 'reject', 'flat', 'reject_tmin', 'reject_tmax', ...
                                      'raw_sfreq', 'annotations', 'ch_names', 'info'}), '%s: fields', name);
  assert (strcmp (class (ep.data), 'double') && isreal (ep.data) && isequal (size (ep.data), size (M.data)), ...
          '%s: data is %s %s, MNE''s double %s', name, class (ep.data), mat2str (size (ep.data)), ...
          mat2str (size (M.data)));
  tol = 0;
  if isequal (M.detrend, 1)
    [tol, scale] = by_type (ep.data, M.data, raw.data, ep.info);
    assert (tol <= 1e-12, '%s: detrend 1 differs from MNE by %g of the largest value of a type', name, tol);
    % The channels it does not detrend still agree bit for bit: exact where
    % MNE's data are exactly representable, that is all but the detrended.
    same = scale == 0;
    same_bits (ep.data(same, :, :), M.data(same, :, :), [name, ': channels not detrended']);
  else
    same_bits (ep.data, M.data, [name, ': data']);
  end
  assert (isequal (ep.times, M.times) && isequal (ep.tmin, M.tmin) && isequal (ep.tmax, M.tmax), ...
          '%s: times %s to %s (%d), MNE''s %s to %s (%d)', name, num2str (ep.tmin), num2str (ep.tmax), ...
          numel (ep.times), num2str (M.tmin), num2str (M.tmax), numel (M.times));
  assert (isequal (ep.events, reshape (M.events, [], 3)), '%s: events', name);
  ids = [reshape(e2e_cellrow (M.ev_names), [], 1), num2cell(reshape (M.ev_codes, [], 1))];
  assert (isequal (ep.event_id, ids), '%s: event_id {%s}, MNE''s {%s}', name, names_codes (ep.event_id), ...
          names_codes (ids));
  assert (isequal (ep.selection, reshape (M.selection, 1, [])), '%s: selection %s, MNE''s %s', name, ...
          mat2str (ep.selection), mat2str (M.selection));
  assert (isequal (size (ep.drop_log), [1, numel(M.drop_log)]), '%s: drop_log has %d entries, MNE''s %d', ...
          name, numel (ep.drop_log), numel (M.drop_log));
  for j = 1:numel (M.drop_log)
    assert (isequal (ep.drop_log{j}, e2e_cellrow (M.drop_log{j})), '%s: drop_log{%d} is {%s}, MNE''s {%s}', ...
            name, j, strjoin (ep.drop_log{j}, ','), strjoin (e2e_cellrow (M.drop_log{j}), ','));
  end
  assert (isequal (ep.baseline, e2e_emptyrow (M.baseline)), '%s: baseline %s, MNE''s %s', name, ...
          mat2str (ep.baseline), mat2str (M.baseline));
  assert (isequal (ep.ch_names, ep.info.ch_names), '%s: ch_names', name);
  check_kept (name, ep, M);
  e2e_check_info (name, ep.info, M);
  % What is built on the epochs: the evoked (its rate and first sample
  % from the decimated times) and a selection by name of merged names.
  if isfield (M, 'avg_data')
    e = qel_average (ep);
    assert (isequal (size (e.data), size (M.avg_data)) && isequal (e.times, M.avg_times) ...
            && isequal ([e.nave, e.first, e.last], [M.avg_nave, M.avg_first, M.avg_last]), ...
            '%s: average: %s, nave, first, last %s, MNE''s %s', name, mat2str (size (e.data)), ...
            mat2str ([e.nave, e.first, e.last]), mat2str ([M.avg_nave, M.avg_first, M.avg_last]));
    assert (isequal (e.baseline, e2e_emptyrow (M.avg_baseline)), '%s: average''s baseline %s, MNE''s %s', ...
            name, mat2str (e.baseline), mat2str (M.avg_baseline));
    if tol == 0
      same_bits (e.data, M.avg_data, [name, ': average']);
    end
  else
    assert (isempty (ep.data), '%s: MNE has no epoch left', name);
  end
  if isfield (M, 'bt_names')
    % One evoked per name, each of the epochs of every name that holds all
    % its parts.
    E = qel_average (ep, 'by_event_type', true);
    names = e2e_cellrow (M.bt_names);
    assert (isequal ({E.comment}, names) && isequal ([E.nave], reshape (M.bt_nave, 1, [])), ...
            '%s: by event type: %s with nave %s, MNE''s %s with %s', name, strjoin ({E.comment}, ', '), ...
            mat2str ([E.nave]), strjoin (names, ', '), mat2str (M.bt_nave));
    for j = 1:numel (E)
      same_bits (E(j).data, M.bt_data{j}, sprintf ('%s: the average of ''%s''', name, names{j}));
    end
  end
  if isfield (M, 'sel_key')
    s = qel_select (ep, M.sel_key);
    assert (isequal (s.events, reshape (M.sel_events, [], 3)) && isequal (s.event_id, ...
            [reshape(e2e_cellrow (M.sel_ev_names), [], 1), num2cell(reshape (M.sel_ev_codes, [], 1))]), ...
            '%s: epochs[''%s'']: events or event_id {%s}', name, M.sel_key, names_codes (s.event_id));
  end
end

function [tol, scale] = by_type (a, b, ref, info)
  % The largest difference of a and b, as a fraction of the largest value
  % of ref on channels of the same kind and unit (so mag and grad, EEG and
  % EOG apart); scale per channel, 0 where a and b agree bit for bit.
  key = [[info.chs.kind]; [info.chs.unit]]';
  [~, ~, g] = unique (key, 'rows');
  nc = size (a, 1);
  big = zeros (nc, 1);
  diffs = zeros (nc, 1);
  for k = 1:nc
    x = ref(k, :, :);
    big(k) = max ([abs(x(:)); 0]);
    y = a(k, :, :) - b(k, :, :);
    diffs(k) = max ([abs(y(:)); 0]);
  end
  scale = zeros (nc, 1);
  tol = 0;
  for k = 1:nc
    top = max (big(g == g(k)));
    if diffs(k) > 0 || ~isequal (typecast (a(k, :), 'uint64'), typecast (b(k, :), 'uint64'))
      scale(k) = top;
      tol = max (tol, diffs(k) / top);
    end
  end
end

function same_bits (a, b, what)
  assert (isequal (size (a), size (b)) && isequal (typecast (a(:), 'uint64'), typecast (b(:), 'uint64')), ...
          '%s: values differ from MNE (largest difference %g)', what, max ([abs(a(:) - b(:)); 0]));
end

function s = names_codes (ids)
  s = strjoin (cellfun (@(n, c) sprintf ('%s: %d', n, c), ids(:, 1)', ids(:, 2)', 'UniformOutput', false), ', ');
end

function check_errors (d)
  % Bad values of the options, named in their errors; events repeated by
  % default; codes that no event has; a grid that keeps no time.
  f = fullfile (d, 'opt_raw.fif');
  M = load (fullfile (d, 'rep_drop.mat'));
  ev = M.ev;
  s = sort (ev(:, 1));
  lone = ev(~ismember (ev(:, 1), s(diff (s) == 0)), :);
  run = @(varargin) qel_epochs (f, lone, -0.2, 0.25, 'baseline', [], 'proj', false, varargin{:});
  told = {
    'qel_core:badArgument', @() run ('decim', 0), {'decim', '0'}
    'qel_core:badArgument', @() run ('decim', 1.5), {'decim', '1.5'}
    'qel_core:badArgument', @() run ('decim', -2), {'decim', '-2'}
    'qel_core:badArgument', @() run ('decim', NaN), {'decim', 'NaN'}
    'qel_core:badArgument', @() run ('decim', [2, 3]), {'decim', '1x2 double'}
    'qel_core:badArgument', @() run ('decim', '2'), {'decim', '''2'''}
    'qel_core:badArgument', @() run ('decim', true), {'decim', 'true'}
    'qel_core:badArgument', @() run ('detrend', 2), {'detrend', '2'}
    'qel_core:badArgument', @() run ('detrend', true), {'detrend', 'logical'}
    'qel_core:badArgument', @() run ('detrend', 'linear'), {'detrend', 'char'}
    'qel_core:badArgument', @() run ('event_repeated', 'keep'), {'event_repeated', '''keep''', '''merge'''}
    'qel_core:badArgument', @() run ('on_missing', 'error'), {'on_missing', '''error''', '''warn'''}
    'qel_core:badArgument', @() qel_epochs (f, ev, -0.2, 0.25), {'same sample', 'event_repeated'}
    'qel_core:noMatchingEvents', @() run ('event_id', {'a', 1; 'gone', 99}), {'99', '''gone'''}
    'qel_core:noMatchingEvents', @() run ('event_id', {'gone', 99}, 'on_missing', 'ignore'), {'99'}
    'qel_core:badArgument', @() qel_epochs (f, lone, 0.0083, 0.0083, 'decim', 7, 'baseline', []), {'decim 7', 'no time'}
    'qel_core:badArgument', @() run ('decim', 4, 'reject', struct ('grad', 1), 'reject_tmin', 0.248), {'rejection window'}
    'qel_core:badArgument', @() qel_epochs (f, lone, -0.2, 0.25, 'decim', 4, 'baseline', [0.0005, 0.001]), {'no time'}
    'qel_core:badArgument', @() qel_epochs (f, lone, -0.2, 0.25, 'baseline', [-0.2, -0.1999]), {'[-0.2, -0.1999]', 'no time'}
    'qel_core:badArgument', @() qel_epochs (f, lone, -0.2, 0.5, 'baseline', [0, 0.9]), {'baseline', '0.9', 'outside'}
    'qel_core:badArgument', @() qel_epochs (f, lone, -0.2, 0.5, 'baseline', [0, 0.5 + 1.5 / 600.615]), {'baseline', 'outside'}
    'qel_core:badArgument', @() qel_epochs (f, lone, -0.2, 0.5, 'baseline', [-0.9, 0]), {'baseline', '-0.9', 'outside'}
  };
  state = warning ('off', 'qel_core:aliasing');
  restore = onCleanup (@() warning (state));
  for j = 1:size (told, 1)
    e2e_expect_failure (told{j, 1}, told{j, 2}, [], told{j, 3});
  end
  % Within a sample of the last time a baseline is taken, as in MNE.
  ep = qel_epochs (f, lone, -0.2, 0.5, 'baseline', [0, 0.5 + 0.5 / 600.615], 'proj', false);
  assert (isequal (ep.baseline, [0, 0.5 + 0.5 / 600.615]), 'a baseline within a sample of tmax: %s', mat2str (ep.baseline));
end
