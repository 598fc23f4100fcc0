function ep = qel_epochs (F, events, tmin, tmax, varargin)
%QEL_EPOCHS  Cut epochs around events from a raw FIFF recording.
%
%   ep = qel_epochs (F, events, tmin, tmax)
%   ep = qel_epochs (F, events, tmin, tmax, 'event_id', ID, 'picks', P, ...
%                    'reject_by_annotation', false, 'proj', false)
%
%   The epochs of MNE-Python's
%     mne.Epochs (mne.io.read_raw_fif (F, allow_maxshield=True), events,
%                 event_id, tmin, tmax, baseline=(None, 0), proj=True,
%                 preload=True, reject=None, flat=None, decim=1,
%                 detrend=None, on_missing='raise',
%                 reject_by_annotation=True,
%                 event_repeated='error').get_data ()
%   bit for bit, and the same epochs dropped for the same reasons.  F is a
%   file name (.fif, .fif.gz; a split recording from its first part) or the
%   bytes of a FIFF file as a uint8 vector.  events is an n x 3 matrix of
%   whole numbers [sample, previous value, code] with samples counted as
%   MNE-Python counts them (first_samp included), as qel_find_events gives
%   them.  tmin and tmax (seconds, tmin <= tmax) span each epoch around
%   its event: samples round (tmin x sfreq) to round (tmax x sfreq) from it
%   (halves to even).
%
%   Options (name-value pairs):
%     'event_id'   the codes to cut epochs for, with their names: a vector
%                  of codes (named '1', '2', ...), an n x 2 cell
%                  {name, code; ...} (each name once) or a struct (field
%                  name: code); default every code in events.
%     'on_missing' what a code of event_id that no event has is: 'raise'
%                  (default) the error qel_core:noMatchingEvents, 'warn'
%                  the warning qel_core:missingEventId, 'ignore' nothing
%                  (its name stays in event_id); no event of any code is
%                  that error whatever this says
%     'event_repeated'
%                  events asked for at one sample: 'error' (default)
%                  qel_core:badArgument; 'drop' the first of each sample
%                  kept (the events then in sample order), drop_log 'DROP
%                  DUPLICATE' for the others; 'merge' one event of each
%                  sample, in place of the first, drop_log 'MERGE
%                  DUPLICATE' for the others: events of different codes
%                  become the code of a name joining theirs ('a/b', names
%                  sorted), a new name and code (the lowest above the
%                  codes and values in use, from 1) unless event_id has
%                  one of those parts.  Then event_id keeps only the names
%                  whose codes remain.
%     'picks'      channels: 1-based indices, names or types (char or
%                  cell: 'meg', 'eeg', 'data', ...) or a logical mask, as
%                  MNE-Python's picks (bad channels kept); default: all
%     'reject_by_annotation'
%                  true (default): an epoch that overlaps an annotation
%                  whose description starts with 'bad' (any case) is
%                  dropped, the description its reason; the skips of the
%                  acquisition are such annotations ('BAD_ACQ_SKIP')
%     'baseline'   [bmin, bmax] in seconds, -Inf and Inf for MNE's None
%                  (the first or last time); default [-Inf, 0], MNE's
%                  (None, 0); [] for none.  Each epoch of the data, EOG,
%                  ECG, EMG and bio channels (not stim or misc) less its
%                  mean over the baseline, as mne.Epochs does it.
%     'proj'       true (default): after its baseline, each epoch times the
%                  SSP operator of every projector of the recording (active
%                  ones too) on the channels picked, bad channels left out,
%                  and info.projs all marked active, as mne.Epochs
%                  (proj=True) does; false: none, unless every projector
%                  is active (MNE then projects all the same); 'delayed':
%                  the data as with false, the rejection on the projected
%                  epochs.  The operator is made with false too, so that a
%                  pick whose channels the projectors leave no dimension of
%                  is the error qel_core:projNoComponents, as in MNE.
%     'reject', 'flat'
%                  structs of peak-to-peak thresholds by channel type, as
%                  MNE's dicts: struct ('grad', 4000e-13, 'mag', 4e-12,
%                  'eeg', 40e-6, 'eog', 250e-6); an epoch with a channel
%                  (not a bad one) above a reject threshold or below a
%                  flat one is dropped, its drop_log entry the names of
%                  those channels; default [] (none)
%     'reject_tmin', 'reject_tmax'
%                  the times the thresholds look at (default the epoch)
%     'detrend'    [] (default) none; 0 each epoch's mean, 1 its
%                  least-squares line, taken off the data channels (MEG,
%                  EEG and the like; not EOG, ECG, EMG, bio, stim, misc),
%                  before the baseline
%     'decim'      a whole number >= 1 (default 1): every decim-th time
%                  kept, on the grid through time 0 (so times(1) may be
%                  after tmin), info.sfreq the rate divided by decim
%                  (info.lowpass as it was); the warning qel_core:aliasing
%                  when the new rate is below three times info.lowpass.
%                  The detrend and the baseline (its ends resolved on the
%                  times kept) are taken before decimation, the rejection
%                  after it, as mne.Epochs takes them.  An epoch that
%                  meets the end of the recording only in the samples
%                  decimation drops is kept, as in mne.Epochs: its detrend
%                  and baseline are taken over the samples it has.
%
%   An epoch that would start after the last sample, and is not dropped
%   for a bad annotation, is the error qel_core:noDataInRange, as it is an
%   error in MNE-Python.
%
%   ep has the fields of qel_read_epochs (see there): data (channels x
%   times x epochs, double, in T, T/m, V: sample times range x cal), times,
%   tmin, tmax, events (the rows of the epochs kept), event_id (n x 2 cell
%   {name, code}), selection (1-based rows of events kept), drop_log (one
%   entry per row of events: {} kept, {'IGNORED'} a code not asked for,
%   {'NO_DATA'} an epoch that would start before the recording,
%   {'TOO_SHORT'} one whose last time kept (by 'decim' too) would be after
%   it, or the description of the bad annotation it overlaps), baseline
%   ([bmin, bmax] with its ends resolved, or []), reject and flat (the
%   structs given, [] for none or
%   an empty struct), reject_tmin and reject_tmax (as given, an end close
%   to the epoch's (numpy's isclose) as that time; [] for none), raw_sfreq
%   (the recording's rate, which 'decim' does not divide), annotations
%   (the recording's, as qel_read_annotations gives them; no rows for
%   none), ch_names and info (the recording's info, its channels limited to
%   the picks): what mne.Epochs keeps, so that qel_write_epochs writes
%   what Epochs.save does.  Picks that leave out a channel an annotation
%   is limited to are qel_core:badArgument, as mne.Epochs refuses them.
%
%   Only the data buffers that overlap an epoch are read from disk, each
%   once however many epochs it serves; the result is allocated once and
%   filled in place.
%
%   Example:
%     ev = qel_find_events ('run01_raw.fif');
%     ep = qel_epochs ('run01_raw.fif', ev, -0.2, 0.5, ...
%                      'event_id', {'left', 1; 'right', 2}, 'picks', 'meg');
%     avg = mean (ep.data, 3);
%
%   See also QEL_READ_EPOCHS, QEL_FIND_EVENTS, QEL_READ_ANNOTATIONS, QEL_READ_RAW.

  try
    if nargin < 4
      error ('qel_core:badArgument', 'qel_epochs: usage: ep = qel_epochs (F, events, tmin, tmax, name, value, ...)');
    end
    opt = struct ('event_id', [], 'picks', [], 'reject_by_annotation', true, 'baseline', [-Inf, 0], ...
                  'reject', [], 'flat', [], 'reject_tmin', [], 'reject_tmax', [], ...
                  'decim', 1, 'detrend', [], 'event_repeated', 'error', 'on_missing', 'raise', 'proj', true);
    opt = qel_options (opt, varargin);
    events = check_events (events);
    tmin = qel_options_seconds (tmin, 'tmin', false);
    tmax = qel_options_seconds (tmax, 'tmax', false);
    if tmin > tmax
      error ('qel_core:badArgument', 'tmin (%g) is after tmax (%g)', tmin, tmax);
    end
    bl = opt.baseline;
    rba = qel_options_flag (opt.reject_by_annotation, 'reject_by_annotation');
    proj = qel_proj_mode (opt.proj);
    ids = event_ids (opt.event_id, events);
    repeated = qel_options_choice (opt.event_repeated, 'event_repeated', {'error', 'drop', 'merge'});
    missing = qel_options_choice (opt.on_missing, 'on_missing', {'raise', 'warn', 'ignore'});
    detrend = check_detrend (opt.detrend);

    % Events asked for, and the drop log's IGNORED entries, as BaseEpochs
    % forms them.
    codes = [ids{:, 2}];
    for k = 1:numel (codes)
      if ~any (events(:, 3) == codes(k))
        msg = sprintf ('no event has code %d (event_id ''%s'')', codes(k), ids{k, 1});
        if strcmp (missing, 'raise')
          error ('qel_core:noMatchingEvents', '%s', msg);
        elseif strcmp (missing, 'warn')
          qel_warn ('qel_core:missingEventId', '%s', msg);
        end
      end
    end
    sel = find (ismember (events(:, 3), codes)).';
    if isempty (sel)
      error ('qel_core:noMatchingEvents', 'no event has a code of event_id (%s)', sprintf (' %d', codes));
    end
    nev = size (events, 1);
    drop_log = repmat ({{'IGNORED'}}, 1, nev);
    drop_log(sel) = {cell(1, 0)};
    ev = events(sel, :);
    [ev, sel, ids, drop_log] = qel_epo_repeated (ev, sel, ids, drop_log, repeated);
    if numel (sel) > 1 && min (diff (ev(:, 1))) <= 0
      qel_warn ('qel_core:eventOrder', 'the events are not in time order');
    end

    R = qel_recording (F, 'raw');
    closer = onCleanup (@() qel_close_recording (R));
    info = R.info;
    sfreq = info.sfreq;
    picks = qel_picks (opt.picks, qel_picks_info (R));

    i0 = qel_round_even (tmin * sfreq);
    raw_times = (i0:qel_round_even (tmax * sfreq)) / sfreq;
    [cols, dsfreq] = qel_epo_decim (opt.decim, raw_times, sfreq, info.lowpass);
    times = raw_times(cols);
    bl = qel_epo_baseline_check (bl, times, dsfreq, raw_times, sfreq);   % checked first, as MNE does
    pinfo = qel_info_pick (info, picks);
    % Channel types (a loop over the channels) only when a detrend, a
    % baseline or a rejection asks for them, and once.
    types = {};
    if ~isempty (detrend) || ~isempty (bl) || ~isempty (opt.reject) || ~isempty (opt.flat)
      types = qel_channel_types (pinfo);
    end
    plan = qel_epo_reject_plan (pinfo, types, raw_times, tmin, tmax, opt.reject, opt.flat, ...
                                opt.reject_tmin, opt.reject_tmax, times);
    pinfo.sfreq = dsfreq;
    ntimes = numel (raw_times);
    % First sample of each epoch from the recording's first sample, as
    % Epochs._get_epoch_from_raw rounds it.
    start = qel_round_even (ev(:, 1).' + raw_times(1) * sfreq) - info.first_samp;
    stop = start + ntimes;

    reason = repmat ({''}, 1, numel (sel));
    reason(start < 0) = {'NO_DATA'};
    % The epochs keep the recording's annotations, as mne.Epochs does, and
    % refuse them when the picks leave out a channel one of them names.
    A = qel_annot_recording (R);
    check_annot_channels (A, info.ch_names(picks));
    if rba
      if ~isempty (A.onset)
        onset = A.onset - info.first_samp / sfreq;
        bad = strncmpi (A.description, 'bad', 3);
        % Bad annotations are looked for in the rejection window, as
        % Epochs._get_epoch_from_raw bounds it.
        rstart = qel_round_even (ev(:, 1).' + plan.tmin * sfreq) - info.first_samp;
        rstop = stop - qel_round_even ((raw_times(end) - plan.tmax) * sfreq);
        for k = find (start >= 0)
          % As _check_bad_segment: the second test indexes the annotations
          % that pass the first by their place among those.
          o = find (onset < rstop(k) / sfreq);
          o = find (onset(o) + A.duration(o) > rstart(k) / sfreq);
          hit = o(find (bad(o), 1));
          if ~isempty (hit)
            reason{k} = A.description{hit};
          end
        end
      end
    end
    late = find (cellfun ('isempty', reason) & start >= R.n_times, 1);
    if ~isempty (late)
      % Epochs.get_data fails here too ('No data in this range').
      error ('qel_core:noDataInRange', 'the epoch of event %d (sample %d) starts after the recording''s last sample (%d)', ...
             sel(late), ev(late, 1), info.first_samp + R.n_times - 1);
    end
    % Too short only when the recording ends before the last time that
    % decimation keeps: mne.Epochs compares the decimated epoch's length
    % with its times.
    short = cellfun ('isempty', reason) & start + cols(end) > R.n_times;
    reason(short) = {'TOO_SHORT'};
    good = cellfun ('isempty', reason);
    for k = find (~good)
      drop_log{sel(k)} = {reason{k}};
    end
    % The samples each epoch has: fewer than ntimes for those that meet the
    % end of the recording in the times that decimation drops.
    lens = min (ntimes, R.n_times - start(good));

    ep.data = qel_epo_raw_fill (R, picks, start(good), ntimes, lens);
    ep.times = times;
    ep.tmin = times(1);
    ep.tmax = times(end);
    ep.events = ev(good, :);
    ep.event_id = ids;
    ep.selection = sel(good);
    ep.drop_log = drop_log;
    ep.ch_names = info.ch_names(picks);
    ep.info = pinfo;
    % Detrended and corrected before decimation, as mne.Epochs does it;
    % the means are taken first, then each epoch corrected in place.
    cut = find (lens < ntimes);
    whole = find (lens == ntimes);
    if isempty (cut)
      ep.data = qel_epo_detrend (ep.data, types, detrend);
    else
      ep.data(:, :, whole) = qel_epo_detrend (ep.data(:, :, whole), types, detrend);
    end
    [rows, m] = qel_epo_baseline (ep.data, raw_times, sfreq, bl, types);
    % An epoch cut short is detrended and corrected over the samples it
    % has, as mne.Epochs does it before it decimates.
    for k = cut
      L = lens(k);
      ep.data(:, 1:L, k) = qel_epo_detrend (ep.data(:, 1:L, k), types, detrend);
      if ~isempty (m)
        m(:, k) = short_means (ep.data(:, 1:L, k), raw_times(1:L), sfreq, bl, rows);
      end
    end
    for k = 1:size (m, 2)
      ep.data(rows, :, k) = ep.data(rows, :, k) - m(:, k);
    end
    ep.baseline = bl;
    % What mne.Epochs keeps of the rejection: thresholds only when given
    % (an empty struct is none), the window's ends as resolved, and the
    % recording's own rate, which decim leaves alone.
    ep.reject = kept_thresholds (opt.reject);
    ep.flat = kept_thresholds (opt.flat);
    ep.reject_tmin = kept_time (opt.reject_tmin, plan.tmin);
    ep.reject_tmax = kept_time (opt.reject_tmax, plan.tmax);
    ep.raw_sfreq = sfreq;
    ep.annotations = A;
    if numel (cols) < ntimes
      ep.data = ep.data(:, cols, :);
    end
    % Projected after the baseline, as Epochs._project_epoch, an epoch at a
    % time in place; rejection sees projected epochs even when they are kept
    % unprojected ('delayed').
    [P, ep.info, delayed] = qel_epo_proj (ep.info, proj);
    if delayed
      seen = qel_proj_apply (P, ep.data);
    else
      for k = 1:size (ep.data, 3) * ~isempty (P)
        ep.data(:, :, k) = qel_proj_apply (P, ep.data(:, :, k));
      end
      seen = ep.data;
    end
    % Peak-to-peak rejection, on the corrected epochs, as mne.Epochs drops them.
    [keep, why] = qel_epo_reject (seen, ep.ch_names, plan);
    clear seen;
    if ~all (keep)
      for k = find (~keep)
        ep.drop_log{ep.selection(k)} = why{k};
      end
      ep.data = ep.data(:, :, keep);
      ep.events = ep.events(keep, :);
      ep.selection = ep.selection(keep);
    end
    ep = orderfields (ep, {'data', 'times', 'tmin', 'tmax', 'events', 'event_id', 'selection', ...
                           'drop_log', 'baseline', 'reject', 'flat', 'reject_tmin', 'reject_tmax', ...
                           'raw_sfreq', 'annotations', 'ch_names', 'info'});
  catch err
    qel_rethrow (err, 'qel_epochs');
  end
end

function ev = check_events (ev)
  if ~isnumeric (ev) || ~isreal (ev) || ndims (ev) ~= 2 || size (ev, 2) ~= 3 || isempty (ev)
    error ('qel_core:badArgument', 'events must be a non-empty n x 3 matrix [sample, previous, code]');
  end
  ev = double (ev);
  bad = find (~isfinite (ev) | ev ~= fix (ev) | abs (ev) > 2147483647, 1);
  if ~isempty (bad)
    [r, c] = ind2sub (size (ev), bad);
    error ('qel_core:badArgument', 'events(%d, %d) = %g is not a 32-bit whole number', r, c, ev(bad));
  end
end

function m = short_means (X, times, sfreq, bl, rows)
  % The baseline means of an epoch cut short at times(end): rescale's
  % slice of the whole epoch's times, cut where the samples end; none of
  % its samples left is numpy's mean of nothing, NaN.
  if bl(1) > times(end)
    m = NaN (numel (rows), 1);
    return;
  end
  m = qel_baseline_means (X, times, sfreq, [max(bl(1), times(1)), min(bl(2), times(end))], 'baseline', rows);
end

function check_annot_channels (A, names)
  for j = find (~cellfun ('isempty', A.ch_names))
    miss = find (~ismember (A.ch_names{j}, names), 1);
    if ~isempty (miss)
      error ('qel_core:badArgument', ['the picks leave out channel ''%s'', which the annotation ''%s'' at %g s ', ...
             'names (mne.Epochs refuses such picks too)'], A.ch_names{j}{miss}, A.description{j}, A.onset(j));
    end
  end
end

function s = kept_thresholds (s)
  % The plan has checked them; the struct is kept as given, its order too.
  if isempty (s) || isempty (fieldnames (s))
    s = [];
  end
end

function t = kept_time (given, resolved)
  % The time as given (its class too), or the epoch's end it was close to.
  t = [];
  if ~isempty (given)
    t = given;
    if double (given) ~= resolved
      t = resolved;
    end
  end
end

function d = check_detrend (d)
  % [] for none, or the order 0 or 1, as BaseEpochs takes it (not true or false).
  if isnumeric (d) && isempty (d)
    d = [];
  elseif ~isnumeric (d) || ~isreal (d) || ~isscalar (d) || ~(d == 0 || d == 1)
    if isnumeric (d) && isscalar (d)
      error ('qel_core:badArgument', 'detrend must be [] (none), 0 or 1, not %s', mat2str (d));
    end
    error ('qel_core:badArgument', 'detrend must be [] (none), 0 or 1, not a %s', class (d));
  else
    d = double (d);
  end
end

function ids = event_ids (id, events)
  % An n x 2 cell {name, code}, as MNE-Python's _check_event_id forms it.
  if isempty (id) && ~isstruct (id)
    codes = unique (events(:, 3)).';
    ids = [arrayfun(@(c) sprintf ('%d', c), codes, 'UniformOutput', false); num2cell(codes)].';
  elseif isnumeric (id) && isreal (id) && isvector (id)
    codes = double (reshape (id, 1, []));
    [~, first] = unique (codes, 'first');
    codes = codes(sort (first));                 % a code twice is one name, as in MNE-Python
    ids = [arrayfun(@(c) sprintf ('%d', c), codes, 'UniformOutput', false); num2cell(codes)].';
  elseif isstruct (id) && isscalar (id)
    f = fieldnames (id);
    ids = [f, struct2cell(id)];
  elseif iscell (id) && ndims (id) == 2 && size (id, 2) == 2 && size (id, 1) > 0
    ids = id;
  else
    error ('qel_core:badArgument', 'event_id must be a vector of codes, an n x 2 cell {name, code} or a struct');
  end
  for k = 1:size (ids, 1)
    c = ids{k, 2};
    if ~ischar (ids{k, 1}) || size (ids{k, 1}, 1) > 1
      error ('qel_core:badArgument', 'event name %d is not text', k);
    end
    if ~isnumeric (c) || ~isreal (c) || ~isscalar (c) || ~isfinite (c) || c ~= fix (c)
      error ('qel_core:badArgument', 'the code of event ''%s'' is not a whole number', ids{k, 1});
    end
    ids{k, 2} = double (c);
  end
  % A name given twice would keep one of its codes only.
  for k = 2:size (ids, 1)
    again = find (strcmp (ids(1:k - 1, 1), ids{k, 1}), 1);
    if ~isempty (again)
      error ('qel_core:badArgument', 'event name ''%s'' is given twice in event_id (codes %d and %d)', ...
             ids{k, 1}, ids{again, 2}, ids{k, 2});
    end
  end
  ids = reshape (ids, [], 2);
end
