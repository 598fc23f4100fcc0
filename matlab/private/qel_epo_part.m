function E = qel_epo_part (src, T)
%QEL_EPO_PART  The epochs block of one file of an epochs set (-epo.fif).
%
%   E = qel_epo_part (src, T), T from qel_src_tags.  As MNE-Python's
%   _read_one_epoch_file and the BaseEpochs it builds from one file:
%     E.info       the measurement info (qel_info_read)
%     E.events     nev x 3 double, of the epochs kept (events of codes not
%                  in the event ids left out); E.all_events as stored
%     E.event_id   n x 2 cell {name, code}, in the file's order
%     E.first, E.last   first and last sample of an epoch (from time 0)
%     E.baseline   [] or [bmin, bmax]
%     E.selection  1 x nev, 0-based indices into the original events
%     E.drop_log   1 x m cell of 1 x k cells of char
%     E.data       the data tag: pos (of its header), type (element
%                  type: FIFFT_FLOAT, _DOUBLE, _COMPLEX_FLOAT or
%                  _COMPLEX_DOUBLE), nbytes (of the samples), dims
%                  [ntimes, nchan, nep]
%     E.cal        nchan x 1, the channel calibrations (cal)
%     E.reject, E.flat, E.reject_tmin, E.reject_tmax
%                  the rejection parameters stored (qel_json_decode_reject;
%                  the window's ends as BaseEpochs resolves them)
%     E.raw_sfreq  the raw's sampling rate stored, [] for none
%     E.annotations  the file's first annotation block (qel_annot_block),
%                  no rows when there is none

  C = qel_tag_codes ();
  V = qel_src_span (src);
  [info, meas] = qel_info_read (src, T);
  E.info = info;
  [~, note] = qel_tag_file_kind (T);
  if isempty (qel_tag_find_blocks (T, C.FIFFB_PROCESSED_DATA, meas))
    error ('qel_core:noEpochs', '%s holds no processed-data block%s', src.name, note);
  end

  % ---- events and their names
  evb = qel_tag_find_blocks (T, C.FIFFB_MNE_EVENTS, 0);
  if isempty (evb)
    error ('qel_core:noEpochs', '%s holds no event block%s', src.name, note);
  end
  [events, mapping] = qel_events_block (V, T, evb(1), 'qel_core:noEpochs');
  if isempty (events)
    codes = zeros (1, 0);
  else
    codes = unique (events(:, 3)).';
  end
  if isempty (mapping)
    mapping = cell (numel (codes), 2);
    for k = 1:numel (codes)
      mapping(k, :) = {sprintf('%d', codes(k)), codes(k)};
    end
  end
  if ~isempty (events) && any (events(:, 1) < 0)
    qel_err_warn ('qel_core:negativeEventSamples', '%s has negative event samples; they are numbered 1, 2, ... as MNE-Python does', ...
             src.name);
    events(:, 1) = (1:size (events, 1)).';
  end
  E.all_events = events;

  % ---- the epochs block
  eb = qel_tag_find_blocks (T, C.FIFFB_MNE_EPOCHS, 0);
  if isempty (eb)
    eb = qel_tag_find_blocks (T, C.OLD_EPOCHS_BLOCK, 0);
  end
  if isempty (eb)
    error ('qel_core:noEpochs', '%s holds no epochs block%s', src.name, note);
  end
  d = qel_tag_dir (T, eb(1));
  first = []; last = []; data = []; bmin = []; bmax = [];
  selection = []; drop_log = []; raw_sfreq = [];
  R = struct ('reject', [], 'flat', [], 'reject_tmin', [], 'reject_tmax', []);
  for i = d
    switch T.kind(i)
      case C.FIFF_FIRST_SAMPLE
        first = qel_tag_read (V, T, i, 'count');
      case C.FIFF_LAST_SAMPLE
        last = qel_tag_read (V, T, i, 'count');
      case C.FIFF_EPOCH
        data = i;
      case {C.FIFF_MNE_BASELINE_MIN, C.OLD_BASELINE_MIN}
        bmin = read_float (V, T, i);
      case {C.FIFF_MNE_BASELINE_MAX, C.OLD_BASELINE_MAX}
        bmax = read_float (V, T, i);
      case C.FIFF_MNE_EPOCHS_SELECTION
        if ~any (T.type(i) == [C.FIFFT_SHORT, C.FIFFT_USHORT, C.FIFFT_INT, C.FIFFT_UINT])
          error ('qel_core:badFile', 'the epoch selection at byte %d of %s has type %d, not integers', ...
                 T.pos(i), src.name, T.type(i));
        end
        selection = reshape (double (qel_tag_read (V, T, i, 'values')), 1, []);
      case C.FIFF_MNE_EPOCHS_DROP_LOG
        drop_log = qel_json_decode_names (qel_tag_read (V, T, i, 'text'), ...
                                         sprintf ('the drop log at byte %d of %s', T.pos(i), src.name));
      case C.FIFF_MNE_EPOCHS_REJECT_FLAT
        R = qel_json_decode_reject (qel_tag_read (V, T, i, 'text'), ...
                                 sprintf ('the rejection parameters at byte %d of %s', T.pos(i), src.name));
      case C.FIFF_MNE_EPOCHS_RAW_SFREQ
        raw_sfreq = qel_tag_read (V, T, i, 'number');
        if isempty (raw_sfreq) || ~isfinite (raw_sfreq) || raw_sfreq <= 0
          error ('qel_core:badFile', 'the raw sampling rate at byte %d of %s is not a positive number', ...
                 T.pos(i), src.name);
        end
    end
  end
  if isempty (first) || isempty (last)
    error ('qel_core:badFile', 'the epochs block of %s gives no first or last sample', src.name);
  end
  E.first = first;
  E.last = last;
  E.baseline = [];
  if ~isempty (bmin) || ~isempty (bmax)
    if isempty (bmin)
      bmin = NaN;
    end
    if isempty (bmax)
      bmax = NaN;
    end
    E.baseline = [bmin, bmax];
  end
  if isempty (drop_log)
    drop_log = repmat ({cell(1, 0)}, 1, size (events, 1));
  end

  % ---- the data tag
  nsamp = last - first + 1;
  nchan = info.nchan;
  % The epochs kept: those whose code has a name.
  keep = ismember (events(:, 3), [mapping{:, 2}]);
  E.events = events(keep, :);
  D = qel_epo_data_tag (src, T, eb(1), data, [nsamp, nchan, size(E.events, 1)], size (events, 1));
  nev = D.dims(3);
  if D.cut                                      % the epochs before the cut
    E.events = E.events(1:nev, :);
    if isempty (selection)
      selection = 0:nev - 1;
    end
    selection = selection(1:min (nev, numel (selection)));
  elseif isempty (selection)
    selection = 0:size (events, 1) - 1;
  end
  if nev == 0
    error ('qel_core:noEpochs', '%s holds no epoch of a named event code', src.name);
  end
  if numel (selection) ~= nev
    error ('qel_core:badFile', '%s selects %d epochs for %d events with named codes', ...
           src.name, numel (selection), nev);
  end
  if numel (unique (E.events(:, 1))) ~= nev
    error ('qel_core:badFile', 'the event samples of %s are not unique', src.name);
  end
  E.event_id = mapping;
  E.selection = reshape (selection, 1, []);
  E.drop_log = drop_log;
  E.data = rmfield (D, 'cut');
  E.cal = reshape ([info.chs.cal], [], 1);
  % BaseEpochs takes a window's end close to the epoch's (np.isclose) as
  % that end.
  times = (first:last) / info.sfreq;
  E.reject = R.reject;
  E.flat = R.flat;
  E.reject_tmin = snap (R.reject_tmin, times(1));
  E.reject_tmax = snap (R.reject_tmax, times(end));
  E.raw_sfreq = raw_sfreq;
  ab = qel_tag_find_blocks (T, C.FIFFB_MNE_ANNOTATIONS, 0);
  if isempty (ab)
    E.annotations = struct ('onset', zeros (1, 0), 'duration', zeros (1, 0), 'description', {cell(1, 0)}, ...
                            'ch_names', {cell(1, 0)}, 'orig_time', []);
  else
    E.annotations = qel_annot_block (src, T, ab(1));
    for j = find (~cellfun ('isempty', E.annotations.ch_names))
      miss = find (~ismember (E.annotations.ch_names{j}, info.ch_names), 1);
      if ~isempty (miss)
        error ('qel_core:badFile', 'an annotation of %s names channel ''%s'', which the epochs do not have', ...
               src.name, qel_err_text (E.annotations.ch_names{j}{miss}));
      end
    end
  end
end

function t = snap (t, edge)
  if ~isempty (t) && abs (double (t) - edge) <= 1e-8 + 1e-5 * abs (edge)
    t = edge;
  end
end

function v = read_float (V, T, i)
  C = qel_tag_codes ();
  v = [];
  if T.type(i) == C.FIFFT_FLOAT || T.type(i) == C.FIFFT_DOUBLE
    v = qel_tag_read (V, T, i, 'number');
  end
  if isempty (v)
    error ('qel_core:badFile', 'the baseline tag at byte %d of %s is not a float', T.pos(i), V.src.name);
  end
end
