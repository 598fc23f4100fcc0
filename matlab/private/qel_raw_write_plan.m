function P = qel_raw_write_plan (raw, opt)
%QEL_RAW_WRITE_PLAN  What qel_write_raw writes, checked before any file is made.
%
%   P = qel_raw_write_plan (raw, opt): raw and the options as qel_write_raw
%   takes them.  P.info is the info of the channels picked (scan numbers
%   renumbered by the writer, bad channels among them only); P.cols the
%   columns of raw.data from tmin to tmax, P.first_samp the first one's
%   sample number; the buffers as 0-based samples [P.firsts, P.lasts)
%   with P.mode (1 data, 0 a short last buffer left out, 2 a skip);
%   P.annot the annotations (P.dropped those that become skips);
%   P.cals, P.type, P.prec, P.width, P.reset_range, P.buffer (in samples)
%   as MNE-Python's Raw.save sets them.  For 'short' and 'int' every
%   value is checked here: one that is not finite or does not fit after
%   the division by its calibration is qel_core:badValue, and a channel
%   written as zeros only is a qel_core:precisionLost warning.
  C = qel_tag_codes ();
  if ~isstruct (raw) || ~isscalar (raw) || ~all (isfield (raw, {'data', 'info'}))
    error ('qel_core:badArgument', 'raw must be a struct with fields data and info (first_samp optional)');
  end
  info = qel_info_check (raw.info, 'raw.info');
  nchan = info.nchan;
  sfreq = info.sfreq;
  all_names = info.ch_names;
  X = raw.data;
  if ~(isa (X, 'double') || isa (X, 'single')) || ~isreal (X) || ndims (X) ~= 2 ...
     || size (X, 1) ~= nchan || size (X, 2) < 1
    error ('qel_core:badArgument', 'raw.data must be a real %d x n double array (a row per channel), not %s %s', ...
           nchan, mat2str (size (X)), class (X));
  end
  first_samp = 0;
  if isfield (raw, 'first_samp') && ~isempty (raw.first_samp)
    first_samp = raw.first_samp;
    if ~isnumeric (first_samp) || ~isreal (first_samp) || ~isscalar (first_samp) ...
       || first_samp ~= fix (first_samp) || abs (first_samp) >= 2 ^ 31
      error ('qel_core:badArgument', 'raw.first_samp must be a whole number of samples within 32 bits');
    end
    first_samp = double (first_samp);
  end

  % The channels
  idx = qel_chan_picks (opt.picks, info);
  if numel (unique (idx)) < numel (idx)
    error ('qel_core:badArgument', 'picks gives a channel more than once');
  end
  info.chs = info.chs(idx);
  info.ch_names = reshape (info.ch_names(idx), 1, []);
  info.nchan = numel (idx);
  info.bads = info.bads(ismember (info.bads, info.ch_names));
  qel_info_short_names (info.ch_names);       % a name that cannot be cut fails here

  % The samples: Raw.save's tmin and tmax
  n = size (X, 2);
  start = floor (opt.tmin * sfreq);
  stop = n;
  if ~isempty (opt.tmax)
    stop = min (qel_tag_round_even (opt.tmax * sfreq) + 1, n);
  end
  if start < 0 || stop <= start
    error ('qel_core:badArgument', 'tmin (%g) and tmax (%s) give no samples of the %d', opt.tmin, ...
           mat2str (opt.tmax), n);
  end
  buffer = ceil (opt.buffer_size_sec * sfreq);
  P.start = start;
  P.stop = stop;
  P.buffer = buffer;
  P.firsts = start:buffer:stop - 1;
  P.lasts = min (P.firsts + buffer, stop);
  % 1: written as data; 0: a short last buffer left out; 2: a skip.
  P.mode = ones (1, numel (P.firsts));
  if opt.drop_small_buffer && numel (P.firsts) > 1 && P.lasts(end) - P.firsts(end) < buffer
    P.mode(end) = 0;
  end
  P.cols = start + 1:stop;
  P.first_samp0 = first_samp;
  P.first_samp = first_samp + start;
  P.split_size = opt.split_size;
  P.meas_id = info.meas_id;               % the struct qel_out_ref writes
  % An info that says the data are from an active-shielding system keeps
  % them in the block that says so, as Raw.save does.
  P.raw_block = C.FIFFB_RAW_DATA;
  if isfield (info, 'maxshield') && isequal (info.maxshield, true)
    P.raw_block = C.FIFFB_IAS_RAW_DATA;
  end

  % The annotations, and the data skips among them
  A = qel_annot_check (opt.annotations, 'annotations');
  same = isempty (A.orig_time) && isempty (info.meas_date) ...
         || numel (A.orig_time) == 2 && numel (info.meas_date) == 2 && all (A.orig_time(:) == info.meas_date(:));
  if ~isempty (A.onset) && ~same
    error ('qel_core:badArgument', ['annotations.orig_time (%s) must be raw.info.meas_date (%s), ', ...
           'as in a recording''s annotations'], mat2str (A.orig_time), mat2str (info.meas_date));
  end
  A = prune_channels (A, info.ch_names, all_names);
  P.annot = A;
  P = skips (P, A, sfreq);
  % The sample type, and the class its samples are cast to before fwrite
  % (the same rounding as fwrite's, and cheaper to swap and write).
  types = {'single', C.FIFFT_FLOAT, 'float32', 4, true, 'single'
           'double', C.FIFFT_DOUBLE, 'float64', 8, true, 'double'
           'int', C.FIFFT_INT, 'int32', 4, false, 'int32'
           'short', C.FIFFT_DAU_PACK16, 'int16', 2, false, 'int16'};
  t = find (strcmp (types(:, 1), opt.fmt));
  [P.type, P.prec, P.width, P.reset_range, P.cls] = types{t, 2:6};
  P.code = t;                               % qel_out_encode's type
  if P.reset_range
    [info.chs.range] = deal (1);
  end
  P.cals = double (reshape ([info.chs.cal] .* [info.chs.range], [], 1));
  P.info = info;
  P.data = X;
  P.rows = idx;
  if ~P.reset_range
    check_whole (P, opt.fmt);
  elseif strcmp (opt.fmt, 'single')
    qel_out_single_check (X, P.cals, 'raw.data', info.ch_names, P.rows, P.cols);
  end
end

function P = skips (P, A, sfreq)
  % Raw.save writes buffers inside BAD_ACQ_SKIP annotations as skips when
  % every such annotation starts and ends on a buffer edge, and keeps the
  % annotations too: read back, each skip comes twice, and more on each
  % round trip.  Here a run of such buffers is a skip only where it
  % reads back as one annotation: between two buffers written (a run
  % that opens or closes the file would move its first sample or be
  % lost), and only when one annotation 'BAD_ACQ_SKIP' of all channels
  % spans the run exactly; that one is then not written (the reader
  % makes it again from the skip).  Other runs are written as data, their
  % annotations kept.
  P.dropped = false (1, numel (A.onset));
  P.run_first = zeros (1, 0);
  P.run_last = zeros (1, 0);
  P.run_annot = zeros (1, 0);
  P.run_skip = false (1, 0);
  is_skip = strncmpi (A.description, 'BAD_ACQ_SKIP', 12);
  if ~any (is_skip)
    return;
  end
  on = A.onset(is_skip) - P.first_samp0 / sfreq;
  en = qel_tag_round_even ((on + A.duration(is_skip)) * sfreq);
  on = qel_tag_round_even (on * sfreq);
  if ~all (ismember (on, P.firsts)) || ~all (ismember (en, P.lasts))
    qel_err_warn ('qel_core:skipsAsZeros', ['acquisition skips (BAD_ACQ_SKIP annotations) do not fit evenly ', ...
              'into buffers of %d samples: their samples are written as data'], P.buffer);
    return;
  end
  covered = false (1, numel (P.firsts));
  for k = 1:numel (on)
    covered = covered | (P.firsts >= on(k) & P.lasts <= en(k));
  end
  written = find (P.mode == 1);
  d = diff ([false, covered, false]);
  firsts = find (d == 1);
  lasts = find (d == -1) - 1;
  exact = find (is_skip & strcmp (A.description, 'BAD_ACQ_SKIP') & cellfun ('isempty', A.ch_names));
  pos = find (is_skip);
  for r = 1:numel (firsts)
    a = firsts(r);
    b = lasts(r);
    if a == 1 || ~any (written > b)
      continue;
    end
    m = find (ismember (pos, exact) & on == P.firsts(a) & en == P.lasts(b) & ~P.dropped(pos), 1);
    if isempty (m)
      continue;
    end
    P.mode(a:b) = 2;
    P.dropped(pos(m)) = true;
    P.run_first(end + 1) = a;
    P.run_last(end + 1) = b;
    P.run_annot(end + 1) = pos(m);
    P.run_skip(end + 1) = true;
  end
end

function A = prune_channels (A, names, all_names)
  % An annotation naming a channel the info has not is refused, as
  % Annotations.set_annotations refuses it.  Channel lists keep only the
  % channels written; an annotation left with none is not written (so
  % that the file reads back, as set_annotations prunes them).
  keep = true (1, numel (A.onset));
  for j = find (~cellfun ('isempty', A.ch_names))
    c = A.ch_names{j};
    out = setdiff (c, all_names);
    if ~isempty (out)
      error ('qel_core:badArgument', 'annotations.ch_names{%d} names ''%s'', which is not a channel of raw.info', ...
             j, out{1});
    end
    c = c(ismember (c, names));
    A.ch_names{j} = reshape (c, 1, []);
    keep(j) = ~isempty (c);
  end
  A.onset = A.onset(keep);
  A.duration = A.duration(keep);
  A.description = A.description(keep);
  A.ch_names = A.ch_names(keep);
end

function check_whole (P, fmt)
  % Raw.save casts the quotient to int32, truncating, and 'short' wraps it
  % to 16 bits: we refuse what would not come back.  A channel whose
  % values all lie within one step of zero is written as zeros: warned.
  % Division by a channel's cal and truncation keep the order of values,
  % so each row's largest and smallest sample decide: only a chunk that
  % fails is looked at sample by sample, for the message.
  lim = 2 ^ 31;
  if strcmp (fmt, 'short')
    lim = 2 ^ 15;
  end
  if exist ('qel_encode', 'file') == 3
    % One pass of the module: the first value out of range (in the order
    % of the loop below), else the rows every value of which truncates to 0.
    [s, lost] = qel_encode (1, P.data, P.rows, P.cols(1), P.cols(end), P.cals(:), [P.code, 0, 0]);
    if s(1) > 0
      r = s(2);
      c = s(3);
      x = double (P.data(P.rows(r), P.cols(c)));
      error ('qel_core:badValue', 'raw.data(%d, %d) = %g on channel ''%s'' does not fit ''%s'' samples (%g after its calibration)', ...
             P.rows(r), P.cols(c), x, P.info.ch_names{r}, fmt, fix (x / P.cals(r)));
    end
    lost_warning (P, find (lost), fmt);
    return;
  end
  nrow = numel (P.rows);
  nonzero = false (nrow, 1);
  kept = false (nrow, 1);
  cals = P.cals(:);
  step = max (1, floor (2 ^ 20 / nrow));    % 8 MB of samples at a time
  for a = 1:step:numel (P.cols)
    cols = P.cols(a:min (a + step - 1, numel (P.cols)));
    x = double (P.data(P.rows, cols));
    hi = max (x, [], 2);
    lo = min (x, [], 2);
    qa = fix (hi ./ cals);
    qb = fix (lo ./ cals);
    qhi = max (qa, qb);
    qlo = min (qa, qb);
    if any (qhi >= lim | qlo < -lim | isnan (qhi) | isnan (qlo)) || ~all (isfinite (x(:)))
      q = fix (bsxfun (@rdivide, x, P.cals));
      [r, c] = find (~isfinite (q) | q >= lim | q < -lim, 1);
      error ('qel_core:badValue', 'raw.data(%d, %d) = %g on channel ''%s'' does not fit ''%s'' samples (%g after its calibration)', ...
             P.rows(r), cols(c), P.data(P.rows(r), cols(c)), P.info.ch_names{r}, fmt, q(r, c));
    end
    nonzero = nonzero | hi ~= 0 | lo ~= 0;
    kept = kept | qhi ~= 0 | qlo ~= 0;
  end
  lost_warning (P, find (nonzero & ~kept), fmt);
end

function lost_warning (P, lost, fmt)
  if ~isempty (lost)
    % A few names and the count: a float recording may have hundreds.
    few = strjoin (strcat ('''', P.info.ch_names(lost(1:min (end, 3))), ''''), ', ');
    if numel (lost) > 3
      few = sprintf ('%s and %d more', few, numel (lost) - 3);
    end
    qel_err_warn ('qel_core:precisionLost', ['every value of %d channel(s) (%s) is smaller than one step of ''%s'' ', ...
              '(range x cal): written as zeros'], numel (lost), few, fmt);
  end
end
