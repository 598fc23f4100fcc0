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
%   file name (.fif, .fif.gz; a split recording from its first part), the
%   bytes of a FIFF file as a uint8 vector, or a raw struct as
%   qel_read_raw gives it, changed in memory or not (mne.Epochs of a
%   loaded Raw): its rows are the channels of raw.ch_names, picks chosen
%   among them (raw.info limited to them), its annotations
%   raw.annotations, its first sample first_samp + raw.times(1) x sfreq.
%   events is an n x 3 matrix of whole numbers [sample, previous value,
%   code] with samples counted as MNE-Python counts them (first_samp
%   included), as qel_find_events gives them.  tmin and tmax (seconds, tmin <= tmax) span each epoch around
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
%     'compensation'
%                  a CTF gradient compensation grade (0 none, 1, 2, 3):
%                  the recording brought to it first, as
%                  raw.apply_gradient_compensation (grade) of a loaded Raw
%                  (the whole recording in memory, then epochs of it as of
%                  a raw struct); a grade the recording cannot reach is
%                  qel_core:noCompensation; default [] (as stored)
%
%   An epoch that would start after the last sample, and is not dropped
%   for a bad annotation, is the error qel_core:noDataInRange for a file,
%   as it is an error in MNE-Python; of a raw struct it is dropped as
%   'TOO_SHORT', as mne.Epochs drops it of a loaded Raw.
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
                  'decim', 1, 'detrend', [], 'event_repeated', 'error', 'on_missing', 'raise', 'proj', true, ...
                  'compensation', []);
    opt = qel_opt_parse (opt, varargin);
    events = check_events (events);
    tmin = qel_opt_seconds (tmin, 'tmin', false);
    tmax = qel_opt_seconds (tmax, 'tmax', false);
    if tmin > tmax
      error ('qel_core:badArgument', 'tmin (%g) is after tmax (%g)', tmin, tmax);
    end
    rba = qel_opt_flag (opt.reject_by_annotation, 'reject_by_annotation');
    proj = qel_proj_mode (opt.proj);
    ids = qel_epo_event_id (opt.event_id, events);
    repeated = qel_opt_choice (opt.event_repeated, 'event_repeated', {'error', 'drop', 'merge'});
    missing = qel_opt_choice (opt.on_missing, 'on_missing', {'raise', 'warn', 'ignore'});
    detrend = check_detrend (opt.detrend);

    [ev, sel, ids, drop_log] = qel_epo_events (events, ids, missing, repeated);

    R = qel_raw_source (F);
    closer = onCleanup (@() qel_raw_close (R));
    R = qel_comp_source (R, opt.compensation);
    info = R.info;
    qel_raw_lacks (R, opt.picks, 'picks');
    picks = qel_chan_picks (opt.picks, info);
    names = info.ch_names(picks);
    W = qel_epo_times (tmin, tmax, opt.decim, info);
    bl = qel_baseline_check (opt.baseline, W.times, W.sfreq, W.raw_times);   % checked first, as MNE does
    pinfo = qel_info_pick (info, picks);
    % Channel types (a loop over the channels) only when a detrend, a
    % baseline or a rejection asks for them, and once.
    types = {};
    if ~isempty (detrend) || ~isempty (bl) || ~isempty (opt.reject) || ~isempty (opt.flat)
      types = qel_chan_types (pinfo);
    end
    plan = qel_epo_reject_plan (pinfo, types, W.raw_times, tmin, tmax, opt.reject, opt.flat, ...
                                opt.reject_tmin, opt.reject_tmax, W.times);
    pinfo.sfreq = W.sfreq;

    % First sample of each epoch from the recording's first sample, as
    % Epochs._get_epoch_from_raw rounds it.
    start = qel_tag_round_even (ev(:, 1).' + W.raw_times(1) * W.raw_sfreq) - info.first_samp;
    % The epochs keep the recording's annotations, as mne.Epochs does.
    A = qel_annot_recording (R);
    reason = qel_epo_annot_reject (A, names, rba, ev(:, 1), start, W, plan, info.first_samp);
    if isfield (R, 'mem')
      % A loaded Raw has no data there, not a read that fails: mne.Epochs
      % drops such an epoch as TOO_SHORT.
      reason(cellfun ('isempty', reason) & start >= R.n_times) = {'TOO_SHORT'};
    end
    [drop_log, good, lens] = qel_epo_drop_log (drop_log, sel, ev, start, reason, W, R);
    [data, pinfo, seen] = qel_epo_raw_data (R, picks, start(good), lens, W, types, detrend, bl, pinfo, proj);

    ep.data = data;
    clear data;
    ep.times = W.times;
    ep.tmin = W.times(1);
    ep.tmax = W.times(end);
    ep.events = ev(good, :);
    ep.event_id = ids;
    ep.selection = sel(good);
    ep.drop_log = drop_log;
    ep.baseline = bl;
    ep.reject = kept_thresholds (opt.reject);
    ep.flat = kept_thresholds (opt.flat);
    ep.reject_tmin = kept_time (opt.reject_tmin, plan.tmin);
    ep.reject_tmax = kept_time (opt.reject_tmax, plan.tmax);
    ep.raw_sfreq = W.raw_sfreq;
    ep.annotations = A;
    ep.ch_names = names;
    ep.info = pinfo;
    % Peak-to-peak rejection, on the corrected epochs, as mne.Epochs drops them.
    [keep, why] = qel_epo_reject (seen, names, plan);
    clear seen;
    ep = qel_epo_drop (ep, keep, why);
  catch err
    qel_err_rethrow (err, 'qel_epochs');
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

function s = kept_thresholds (s)
  % What mne.Epochs keeps: the thresholds only when given (an empty struct
  % is none), as given, their order too; the plan has checked them.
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
