function ep = qel_read_epochs (F, varargin)
%QEL_READ_EPOCHS  Read an epochs file (-epo.fif) in SI units.
%
%   ep = qel_read_epochs (F)
%   ep = qel_read_epochs (F, 'proj', false)
%
%   F is a file name (.fif, or .fif.gz) or the bytes of a FIFF file as a
%   uint8 vector.  A set split over several files (run-epo.fif,
%   run-epo-1.fif, ...) is read whole from its first part; unlike
%   read_epochs, a part whose measurement id is not the part before's (a
%   set written at different times) is qel_core:badFile.  The values are
%   those of MNE-Python's mne.read_epochs(F, proj=True): ep has the fields
%
%     data       channels x times x epochs: data(:, :, k) is epoch k, each
%                stored value (32- or 64-bit float, or complex) widened to
%                double times its channel's cal; complex for complex epochs
%     times      1 x times, seconds (time 0 is the event)
%     tmin, tmax the first and last of times
%     events     epochs x 3 [sample, previous value, code], one row per epoch
%     event_id   n x 2 cell {name, code}: the names of the codes, in the
%                file's order (a cell, not a struct, since names such as
%                'auditory/left' or '1' are not field names); the codes of
%                name N are [ep.event_id{strcmp (ep.event_id(:, 1), N), 2}]
%     selection  1 x epochs: for each epoch its row in the events the epochs
%                were cut from (1-based; MNE-Python counts from 0)
%     drop_log   1 x (original events) cell: for each original event the
%                reasons it was dropped (a 1 x k cell of char; empty when
%                it was kept), e.g. {'IGNORED'}, {'NO_DATA'}, {'BAD_blink'}
%     baseline   [bmin, bmax] in seconds of the baseline applied before the
%                epochs were saved, or [] for none
%     reject, flat
%                the thresholds the epochs were cut with: a struct by
%                channel type in the file's order, or [] for none; a
%                value written without a point or exponent is int64 (it
%                is written back so), the others double
%     reject_tmin, reject_tmax
%                the rejection window stored, [] for none; an end close
%                to the epochs' (numpy's isclose) taken as that time
%     raw_sfreq  the sampling rate of the recording the epochs were cut
%                from (before decimation); info.sfreq when not stored
%     annotations
%                the file's annotations, as qel_read_annotations gives
%                them; no rows when the file has none
%     ch_names   1 x channels cell
%     info       the measurement info (see qel_read_info)
%
%   No baseline correction is made.  'proj', true (default): each epoch
%   times the SSP operator of every projector of the file, active ones
%   too (bad channels left out), and info.projs all marked active, as
%   read_epochs(F, proj=True); 'proj', false: the data as stored, as
%   read_epochs(F, proj=False).  Of a split set the rate comes from the
%   first part, the thresholds and annotations from the last, as
%   read_epochs takes them.  qel_write_epochs of ep writes what
%   read_epochs(F).save writes.
%
%   Example:
%     ep = qel_read_epochs ('run01-epo.fif');
%     left = ep.event_id{strcmp (ep.event_id(:, 1), 'auditory/left'), 2};
%     avg = mean (ep.data(:, :, ep.events(:, 3) == left), 3);
%     plot (ep.times, avg(1:3, :));
%
%   See also QEL_EPOCHS, QEL_READ_EVOKED, QEL_READ_INFO.

  try
    usage = 'usage: ep = qel_read_epochs (F, ''proj'', true)';
    if nargin < 1
      error ('qel_core:badArgument', 'qel_read_epochs: %s', usage);
    end
    opt = qel_opt_parse (struct ('proj', true), varargin, usage);
    proj = qel_opt_flag (opt.proj, 'proj');
    srcs = {};
    closers = {};
    names = {};
    name = F;
    E = [];
    while true
      first = '';
      if ~isempty (srcs)
        first = srcs{1}.name;
      end
      [src, T] = qel_src_part_open (name, first);
      srcs{end + 1} = src;
      closers{end + 1} = onCleanup (@() qel_src_close (src));
      one = qel_epo_part (src, T);
      if isempty (E)
        E = one;
      else
        qel_src_same_set (srcs{end - 1}, before, src, T, first);
        check_match (E(1), one, src.name);
        E(end + 1) = one;
      end
      names{end + 1} = name;
      before = T;
      next = qel_src_next_part (src, T, names);
      if isempty (next)
        break;
      end
      name = next;
    end

    % Join the parts as MNE-Python does: events, selection and drop logs one
    % after another; names of later parts added; then the drop log cut to
    % one part's length, an IGNORED entry taking a later part's reason.
    events = cat (1, E.events);
    selection = [E.selection];
    ids = E(1).event_id;
    drop_log = {};
    for j = 1:numel (E)
      drop_log = [drop_log, E(j).drop_log];
      for r = 1:size (E(j).event_id, 1)
        hit = find (strcmp (ids(:, 1), E(j).event_id{r, 1}), 1);
        if isempty (hit)
          ids(end + 1, :) = E(j).event_id(r, :);
        elseif ids{hit, 2} ~= E(j).event_id{r, 2}
          error ('qel_core:badFile', 'event name ''%s'' has code %d in one part and %d in another', ...
                 qel_err_text (ids{hit, 1}), ids{hit, 2}, E(j).event_id{r, 2});
        end
      end
    end
    if numel (unique (events(:, 1))) ~= size (events, 1)
      error ('qel_core:badFile', 'the event samples of the parts of %s are not unique', srcs{1}.name);
    end
    np = numel (E);
    if mod (numel (drop_log), np) ~= 0
      error ('qel_core:badFile', 'the drop logs of the %d parts of %s differ in length', np, srcs{1}.name);
    end
    step = numel (drop_log) / np;
    for p = 2:np
      other = drop_log((p - 1) * step + 1:p * step);
      for k = 1:step
        if isequal (drop_log{k}, {'IGNORED'}) && ~isequal (other{k}, {'IGNORED'})
          drop_log{k} = other{k};
        end
      end
    end
    drop_log = drop_log(1:step);
    if sum (ismember (events(:, 3), [ids{:, 2}])) ~= numel (selection)
      error ('qel_core:badFile', '%s selects %d epochs for %d events', srcs{1}.name, ...
             numel (selection), size (events, 1));
    end

    info = E(1).info;
    sfreq = info.sfreq;
    tmin = E(1).first / sfreq;
    tmax = E(1).last / sfreq;
    ep.data = qel_epo_fif_data (srcs, E);
    ep.times = (qel_tag_round_even (tmin * sfreq):qel_tag_round_even (tmax * sfreq)) / sfreq;
    if numel (ep.times) ~= size (ep.data, 2)
      error ('qel_core:badFile', '%s has %d samples per epoch for a time span of %d', ...
             srcs{1}.name, size (ep.data, 2), numel (ep.times));
    end
    ep.tmin = ep.times(1);
    ep.tmax = ep.times(end);
    ep.events = events;
    ep.event_id = ids;
    ep.selection = selection + 1;
    ep.drop_log = drop_log;
    ep.baseline = E(1).baseline;
    % As read_epochs: the raw's rate from the first part (the epochs' own
    % when it is not stored), the rejection parameters and annotations
    % from the last.
    ep.reject = E(end).reject;
    ep.flat = E(end).flat;
    ep.reject_tmin = E(end).reject_tmin;
    ep.reject_tmax = E(end).reject_tmax;
    ep.raw_sfreq = E(1).raw_sfreq;
    if isempty (ep.raw_sfreq)
      ep.raw_sfreq = sfreq;
    end
    ep.annotations = E(end).annotations;
    % The operator is made whatever proj says, as BaseEpochs sets it up.
    [P, pinfo] = qel_proj_setup (info, proj);
    if proj
      % An epoch at a time, in place: no second copy of the data.
      for k = 1:size (ep.data, 3) * ~isempty (P)
        ep.data(:, :, k) = qel_proj_apply (P, ep.data(:, :, k));
      end
      info = pinfo;
    end
    ep.ch_names = info.ch_names;
    ep.info = info;
  catch err
    qel_err_rethrow (err, 'qel_read_epochs');
  end
end

function check_match (A, B, name)
  a = A.info;
  b = B.info;
  if a.nchan ~= b.nchan || a.sfreq ~= b.sfreq || ~isequal (a.ch_names, b.ch_names)
    error ('qel_core:badFile', '%s has other channels or another sampling frequency than the first part', name);
  end
  if A.first ~= B.first || A.last ~= B.last
    error ('qel_core:badFile', 'the epochs of %s span samples %d to %d, those of the first part %d to %d', ...
           name, B.first, B.last, A.first, A.last);
  end
  if ~isequaln (A.baseline, B.baseline)
    error ('qel_core:badFile', '%s has another baseline than the first part', name);
  end
end
