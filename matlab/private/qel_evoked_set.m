function one = qel_evoked_set (P, info, e, s)
%QEL_EVOKED_SET  One evoked data set of a file, as MNE-Python reads it.
%
%   one = qel_evoked_set (P, info, e, s): P a part of qel_raw_open,
%   info its measurement info, e the index into P.T.blocks of the set's
%   block, s its number (for messages).  one has the fields of
%   qel_read_evoked (baseline the one stored, [] for none).  Every count
%   is checked against the data before anything is made from it.
  C = qel_tag_codes ();
  T = P.T;
  last_tag = T.blocks.stop(e);
  if last_tag == 0
    last_tag = numel (T.kind);
  end
  V = qel_src_span (P.src, T, T.blocks.start(e), last_tag);

  d = qel_tag_dir (T, e);
  kd = T.kind(d);
  comment = qel_tag_read (V, T, d(kd == C.FIFF_COMMENT), 'text', 'No comment');
  first = qel_tag_read (V, T, d(kd == C.FIFF_FIRST_SAMPLE), 'whole');
  last = qel_tag_read (V, T, d(kd == C.FIFF_LAST_SAMPLE), 'whole');
  nchan = qel_tag_read (V, T, d(kd == C.FIFF_NCHAN), 'whole', 0);
  sfreq = qel_tag_read (V, T, d(kd == C.FIFF_SFREQ), 'number', -1);
  first_time = qel_tag_read (V, T, d(kd == C.FIFF_FIRST_TIME), 'number');
  nsamp = qel_tag_read (V, T, d(kd == C.FIFF_NO_SAMPLES), 'whole');
  bmin = qel_tag_read (V, T, d(kd == C.FIFF_MNE_BASELINE_MIN), 'number');
  bmax = qel_tag_read (V, T, d(kd == C.FIFF_MNE_BASELINE_MAX), 'number');
  if isempty (bmin) ~= isempty (bmax)
    % MNE-Python asserts that both ends are there or neither.
    error ('qel_core:badFile', 'evoked set %d of %s stores one end of its baseline (FIFF_MNE_BASELINE_%s) without the other', ...
           s, P.src.name, stored_end (isempty (bmin)));
  end
  if nchan > 0
    % The set's own channels replace those of the measurement info.
    [ch, rename] = qel_info_channels (V, T, e, d(kd == C.FIFF_CH_INFO), nchan);
    info.chs = qel_info_chs_struct (ch);
    info.ch_names = ch.ch_name;
    info.nchan = nchan;
    info.bads = qel_info_long_names (info.bads, rename);
    if sfreq > 0
      info.sfreq = sfreq;
    end
  end

  asp = qel_tag_find_blocks (T, C.FIFFB_ASPECT, e);
  if isempty (asp)
    asp = qel_tag_find_blocks (T, C.FIFFB_IAS_ASPECT, e);     % MaxShield aspect
  end
  if isempty (asp)
    error ('qel_core:badFile', 'evoked set %d of %s has no aspect block', s, P.src.name);
  end
  da = qel_tag_dir (T, asp(1));
  ka = T.kind(da);
  comment = qel_tag_read (V, T, da(ka == C.FIFF_COMMENT), 'text', comment);
  aspect = qel_tag_read (V, T, da(ka == C.FIFF_ASPECT_KIND), 'whole');
  nave = qel_tag_read (V, T, da(ka == C.FIFF_NAVE), 'whole', 1);
  data = epochs_of (V, T, da(ka == C.FIFF_EPOCH), info.nchan, s);

  if isempty (aspect)
    error ('qel_core:badFile', 'evoked set %d of %s has no aspect kind', s, P.src.name);
  end
  % The count of time points is checked against the data before the
  % times are made from it.
  by_first_time = ~isempty (first_time) && ~isempty (nsamp);
  if by_first_time
    ntimes = nsamp;
  elseif ~isempty (first) && ~isempty (last)
    ntimes = last - first + 1;
  else
    error ('qel_core:badFile', 'evoked set %d of %s gives no time range', s, P.src.name);
  end
  if size (data, 1) ~= info.nchan
    error ('qel_core:badFile', 'evoked set %d of %s has data for %d channels, its info %d', ...
           s, P.src.name, size (data, 1), info.nchan);
  end
  if size (data, 2) ~= ntimes
    error ('qel_core:badFile', 'evoked set %d of %s has %d samples for %d time points', ...
           s, P.src.name, size (data, 2), ntimes);
  end
  if by_first_time
    times = first_time + (0:nsamp - 1) / info.sfreq;
  else
    times = (first:last) / info.sfreq;
  end
  data = data .* reshape ([info.chs.cal], [], 1);

  row = find ([C.ASPECT_NAMES{:, 1}] == aspect, 1);
  if isempty (row)
    kind = sprintf ('aspect %d', aspect);
  else
    kind = C.ASPECT_NAMES{row, 2};
  end
  one.comment = comment;
  one.nave = nave;
  one.kind = kind;
  one.first = round (times(1) * info.sfreq);
  one.last = one.first + numel (times) - 1;
  one.times = times;
  one.data = data;
  % The baseline the data were corrected for ([] for none), the file's
  % floats widened, as read_evokeds (baseline=None) keeps it.
  one.baseline = [bmin, bmax];
  if isempty (one.baseline)
    one.baseline = [];
  end
  one.info = info;
end

function s = stored_end (min_missing)
  s = 'MIN';
  if min_missing
    s = 'MAX';
  end
end

function data = epochs_of (V, T, tags, nchan, s)
  % One epoch tag holding the nchan x ntimes matrix, or one per channel.
  if numel (tags) == 1
    data = qel_tag_read (V, T, tags, 'matrix');
    if size (data, 2) == 1 && nchan == 1
      data = data.';
    end
  elseif numel (tags) == nchan && nchan > 0
    type = T.type(tags(1));
    if any (T.type(tags) ~= type) || any (T.size(tags) ~= T.size(tags(1)))
      error ('qel_core:unsupported', 'the epochs of evoked set %d of %s differ in type or length', s, V.src.name);
    end
    data = qel_tag_read (V, T, tags, 'samples').';
  else
    error ('qel_core:badFile', 'evoked set %d of %s has %d epoch tags for %d channels', ...
           s, V.src.name, numel (tags), nchan);
  end
end
