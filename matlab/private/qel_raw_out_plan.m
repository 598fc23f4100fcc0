function P = qel_raw_out_plan (raw, opt)
%QEL_RAW_OUT_PLAN  What qel_write_raw writes, checked before any file is made.
%
%   P = qel_raw_out_plan (raw, opt): raw and the options as qel_write_raw
%   takes them.  P.info is the info of the channels picked (scan numbers
%   renumbered by the writer, bad channels among them only); P.cols the
%   columns of raw.data written, P.first_samp the first one's sample
%   number; P.cals, P.type, P.prec, P.width, P.reset_range, P.buffer (in
%   samples) as MNE-Python's Raw.save sets them (a short last buffer left
%   out of P.cols when opt.drop_small_buffer).  For 'short' and 'int'
%   every value is checked here: one that is not finite or does not fit
%   after the division by its calibration is qel_core:badValue.
  C = qel_codes ();
  if ~isstruct (raw) || ~isscalar (raw) || ~all (isfield (raw, {'data', 'info'}))
    error ('qel_core:badArgument', 'raw must be a struct with fields data and info (first_samp optional)');
  end
  info = raw.info;
  need = {'sfreq', 'nchan', 'ch_names', 'chs', 'bads', 'meas_date', 'highpass', 'lowpass', ...
          'line_freq', 'dig', 'dev_head_t', 'projs'};
  if ~isstruct (info) || ~isscalar (info) || ~all (isfield (info, need))
    error ('qel_core:badArgument', 'raw.info must be an info as qel_create_info or qel_read_info gives it');
  end
  sfreq = info.sfreq;
  if ~isnumeric (sfreq) || ~isreal (sfreq) || ~isscalar (sfreq) || ~isfinite (sfreq) || sfreq <= 0
    error ('qel_core:badArgument', 'raw.info.sfreq must be a positive finite number of Hz');
  end
  nchan = numel (info.chs);
  if ~iscell (info.ch_names) || numel (info.ch_names) ~= nchan || ~isequal (info.nchan, nchan) ...
     || ~isequal (reshape (info.ch_names, 1, []), {info.chs.ch_name})
    error ('qel_core:badArgument', 'raw.info: nchan, ch_names and chs disagree');
  end
  % The other fields as qel_read_info gives them, so that each is written whole.
  shapes = {'bads', iscellstr(info.bads)
            'meas_date', isempty(info.meas_date) || isnumeric(info.meas_date) && numel(info.meas_date) == 2
            'highpass', isnumeric(info.highpass) && isscalar(info.highpass)
            'lowpass', isnumeric(info.lowpass) && isscalar(info.lowpass)
            'line_freq', isempty(info.line_freq) || isnumeric(info.line_freq) && isscalar(info.line_freq)
            'dev_head_t', isempty(info.dev_head_t) || isnumeric(info.dev_head_t) && isequal(size(info.dev_head_t), [4, 4])
            'dig', isstruct(info.dig) && all(isfield(info.dig, {'kind', 'ident', 'r'})) ...
                   && all(arrayfun(@(p) numel(p.r) == 3, info.dig))};
  bad = find (~[shapes{:, 2}], 1);
  if ~isempty (bad)
    error ('qel_core:badArgument', 'raw.info.%s is not as qel_read_info gives it', shapes{bad, 1});
  end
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
  idx = qel_picks (opt.picks, info);
  if numel (unique (idx)) < numel (idx)
    error ('qel_core:badArgument', 'picks gives a channel more than once');
  end
  info.chs = info.chs(idx);
  info.ch_names = reshape (info.ch_names(idx), 1, []);
  info.nchan = numel (idx);
  info.bads = info.bads(ismember (info.bads, info.ch_names));
  qel_out_short_names (info.ch_names);       % a name that cannot be cut fails here
  for k = 1:numel (info.projs)
    p = info.projs(k);
    if ~iscellstr (p.col_names) || ~isnumeric (p.data) || ~isreal (p.data) || ndims (p.data) ~= 2 ...
       || size (p.data, 2) ~= numel (p.col_names) || ~isscalar (p.kind) || ~isscalar (p.active) || ~ischar (p.desc)
      error ('qel_core:badArgument', 'raw.info.projs(%d) is not a projector as qel_read_info gives it', k);
    end
  end

  % The samples: Raw.save's tmin and tmax
  n = size (X, 2);
  start = floor (opt.tmin * sfreq);
  stop = n;
  if ~isempty (opt.tmax)
    stop = min (qel_round_even (opt.tmax * sfreq) + 1, n);
  end
  if start < 0 || stop <= start
    error ('qel_core:badArgument', 'tmin (%g) and tmax (%s) give no samples of the %d', opt.tmin, ...
           mat2str (opt.tmax), n);
  end
  buffer = ceil (opt.buffer_size_sec * sfreq);
  if opt.drop_small_buffer && stop - start > buffer
    stop = start + buffer * floor ((stop - start) / buffer);
  end
  P.cols = start + 1:stop;
  P.first_samp = first_samp + start;

  % The sample type
  types = {'single', C.FIFFT_FLOAT, 'float32', 4, true
           'double', C.FIFFT_DOUBLE, 'float64', 8, true
           'int', C.FIFFT_INT, 'int32', 4, false
           'short', C.FIFFT_DAU_PACK16, 'int16', 2, false};
  t = find (strcmp (types(:, 1), opt.fmt));
  [P.type, P.prec, P.width, P.reset_range] = types{t, 2:5};
  if P.reset_range
    [info.chs.range] = deal (1);
  end
  P.cals = reshape ([info.chs.cal] .* [info.chs.range], [], 1);
  P.buffer = buffer;
  P.info = info;
  P.data = X;
  P.rows = idx;
  if ~P.reset_range
    check_whole (P, opt.fmt);
  end
end

function check_whole (P, fmt)
  % Raw.save casts the quotient to int32, truncating, and 'short' wraps it
  % to 16 bits: we refuse what would not come back.
  lim = 2 ^ 31;
  if strcmp (fmt, 'short')
    lim = 2 ^ 15;
  end
  step = max (1, floor (2 ^ 22 / numel (P.rows)));
  for a = 1:step:numel (P.cols)
    cols = P.cols(a:min (a + step - 1, numel (P.cols)));
    q = fix (double (P.data(P.rows, cols)) ./ P.cals);
    [r, c] = find (~isfinite (q) | q >= lim | q < -lim, 1);
    if ~isempty (r)
      error ('qel_core:badValue', 'raw.data(%d, %d) = %g on channel ''%s'' does not fit ''%s'' samples (%g after its calibration)', ...
             P.rows(r), cols(c), P.data(P.rows(r), cols(c)), P.info.ch_names{r}, fmt, q(r, c));
    end
  end
end
