function events = qel_find_events (F, varargin)
%QEL_FIND_EVENTS  Events of the stim channels of a FIFF recording.
%
%   events = qel_find_events (F)
%   events = qel_find_events (F, 'stim_channel', 'STI 014', 'output', 'step', ...)
%
%   The events of MNE-Python's
%   mne.find_events (mne.io.read_raw_fif (F, allow_maxshield=True), ...),
%   bit for bit: an n x 3 double, one row per event: the sample number
%   (counted as MNE-Python counts it, first_samp included), the value of
%   the stim channel before the event and its value after.  F is a file
%   name (.fif, .fif.gz; a split recording from its first part), the
%   bytes of a FIFF file as a uint8 vector, or a raw struct as
%   qel_read_raw gives it, changed in memory or not (find_events of a
%   loaded Raw): the stim channels are those among raw.ch_names, its first
%   sample first_samp + raw.times(1) x sfreq.
%
%   Options (name-value pairs, as those of find_events):
%     'stim_channel'   a name or a cell of names; default: STI101, else
%                      STI 014, else every good stim channel.  Names not
%                      in the file are passed over; none found is the error
%                      qel_core:noStimChannel, which names the stim
%                      channels there are.  With several channels the
%                      events of each are joined, duplicates dropped.
%     'output'         'onset' (default), 'offset' or 'step'
%     'consecutive'    'increasing' (default), true or false
%     'min_duration'   seconds a value must last to count (default 0)
%     'shortest_event' samples (default 2): events closer than this are
%                      the error qel_core:shortEvent
%     'mask', 'mask_type'
%                      an integer mask applied to the values, 'and'
%                      (default) or 'not_and'
%     'uint_cast'      true: values modulo 2^16 first (default false)
%     'initial_event'  true: a non-zero first value is an event (default
%                      false)
%   A stim channel with negative values is read by its absolute values,
%   with a qel_core:negativeTrigger warning, as find_events does.
%
%   Only the stim channels' samples are read, window by window: memory
%   stays bounded whatever the length of the recording.
%
%   Example:
%     ev = qel_find_events ('run01_raw.fif', 'min_duration', 0.002);
%     onsets = (ev(:, 1) - raw.first_samp) / raw.info.sfreq;
%
%   See also QEL_READ_EVENTS, QEL_READ_RAW.

  try
    if nargin < 1
      error ('qel_core:badArgument', 'usage: events = qel_find_events (F, name, value, ...)');
    end
    opt = struct ('stim_channel', [], 'output', 'onset', 'consecutive', 'increasing', ...
                  'min_duration', 0, 'shortest_event', 2, 'mask', [], 'uint_cast', false, ...
                  'mask_type', 'and', 'initial_event', false);
    opt = qel_opt_parse (opt, varargin);
    opt = qel_events_options (opt);

    R = qel_raw_source (F);
    closer = onCleanup (@() qel_raw_close (R));
    info = R.info;
    qel_raw_lacks (R, opt.stim_channel, 'stim_channel');
    picks = qel_events_stim (opt.stim_channel, info, R.name);

    min_samples = opt.min_duration * info.sfreq;
    S = qel_events_steps (R, picks, opt.uint_cast);
    parts = cell (1, numel (picks));
    for c = 1:numel (picks)
      if S.negative(c)
        qel_err_warn ('qel_core:negativeTrigger', ['stim channel ''%s'' has negative values; its absolute ', ...
                 'values are used (for a Neuromag STI016, consider ''uint_cast'', true)'], ...
                 qel_err_text (info.ch_names{picks(c)}));
      end
      ev = qel_events_channel (S.steps{c}, S.first(c), R.n_times, info.first_samp, min_samples, opt);
      short = sum (diff (ev(:, 1)) < opt.shortest_event);
      if short > 0
        error ('qel_core:shortEvent', ['stim channel ''%s'' has %d events shorter than shortest_event ', ...
               '(%g samples); consider a larger min_duration, e.g. x / sfreq where x is one sample ', ...
               'less than the shortest event'], qel_err_text (info.ch_names{picks(c)}), short, opt.shortest_event);
      end
      parts{c} = ev;
    end
    events = qel_events_merge (parts);
  catch err
    qel_err_rethrow (err, 'qel_find_events');
  end
end
