function P = qel_epo_write_plan (F, ep, opt)
%QEL_EPO_WRITE_PLAN  What qel_write_epochs writes, checked before any file is made.
%
%   P = qel_epo_write_plan (F, ep, opt): ep and the options as
%   qel_write_epochs takes them.  P.info, P.first and P.last (samples of
%   the first and last time), P.raw_sfreq, P.baseline, P.event_text (the
%   event ids as one text), P.reject_text ('' for none), P.annotations
%   ([] for none), P.type (the samples' FIFF type), P.complex, P.decal
%   (nchan x 1, 1 / cal);
%   P.parts(k) the files: name, next (the next part's file name, '' for
%   the last), epochs (its indices into ep) and drop_text (its drop log,
%   the epochs of other parts IGNORED), as Epochs.save splits them;
%   P.overhead the bytes it counts in every part besides the epochs.
  C = qel_tag_codes ();
  need = {'data', 'times', 'events', 'event_id', 'selection', 'drop_log', 'info'};
  if ~isstruct (ep) || ~isscalar (ep) || ~all (isfield (ep, need))
    error ('qel_core:badArgument', 'ep must be a struct with fields %s, as qel_epochs or qel_read_epochs gives it', ...
           strjoin (need, ', '));
  end
  info = check_info (ep.info);
  nchan = info.nchan;
  sfreq = info.sfreq;
  X = ep.data;
  if ~(isa (X, 'double') || isa (X, 'single')) || ndims (X) > 3 || size (X, 1) ~= nchan || isempty (ep.times) ...
     || size (X, 2) ~= numel (ep.times)
    error ('qel_core:badArgument', 'ep.data must be a %d x %d x epochs double array (channels x times x epochs), not %s %s', ...
           nchan, numel (ep.times), mat2str (size (X)), class (X));
  end
  nep = size (X, 3);
  ntimes = size (X, 2);
  if nep == 0
    error ('qel_core:noEpochs', 'ep holds no epochs: MNE-Python could not read the file back');
  end

  % ---- times: whole samples from time 0 at info.sfreq
  t = ep.times;
  if ~isnumeric (t) || ~isreal (t) || ~isvector (t) || ~all (isfinite (t))
    error ('qel_core:badArgument', 'ep.times must be a real row of seconds');
  end
  P.first = qel_tag_round_even (double (t(1)) * sfreq);
  want = (P.first + (0:ntimes - 1)) / sfreq;
  [off, at] = max (abs (reshape (double (t), 1, []) - want));
  if off > 1e-3 / sfreq
    error ('qel_core:badArgument', 'ep.times(%d) = %.9g s is not sample %d at %g Hz (%.9g s): times must step by 1 / sfreq', ...
           at, t(at), P.first + at - 1, sfreq, want(at));
  end
  P.last = P.first + ntimes - 1;
  if abs (P.first) >= 2 ^ 31 || abs (P.last) >= 2 ^ 31
    error ('qel_core:badArgument', 'ep.times give samples %d to %d, beyond 32 bits', P.first, P.last);
  end

  % ---- events, their names, selection and drop log
  ev = ep.events;
  if ~isnumeric (ev) || ~isreal (ev) || ~isequal (size (ev), [nep, 3]) ...
     || any (ev(:) ~= fix (ev(:))) || any (abs (ev(:) + 0.5) > 2 ^ 31)
    error ('qel_core:badArgument', 'ep.events must be a %d x 3 matrix of whole numbers within 32 bits (one row per epoch), not %s', ...
           nep, mat2str (size (ev)));
  end
  P.events = reshape (double (ev), nep, 3);
  P.event_text = event_text (ep.event_id, P.events);
  sel = ep.selection;
  log = ep.drop_log;
  if ~iscell (log) || ~all (cellfun (@(e) iscell (e) && (isempty (e) || iscellstr (e)), log(:)))
    error ('qel_core:badArgument', 'ep.drop_log must be a cell of cells of text, one per original event');
  end
  log = reshape (cellfun (@(e) reshape (qel_out_latin1 (e, 'ep.drop_log'), 1, []), log, 'UniformOutput', false), 1, []);
  if ~isnumeric (sel) || ~isreal (sel) || numel (sel) ~= nep || any (sel(:) ~= fix (sel(:))) ...
     || any (sel(:) < 1) || any (sel(:) > numel (log)) || numel (unique (sel)) < nep
    error ('qel_core:badArgument', 'ep.selection must give, for each of the %d epochs, its own place in ep.drop_log (1 to %d)', ...
           nep, numel (log));
  end
  sel = reshape (double (sel), 1, []);
  kept = find (cellfun ('isempty', log));
  if ~isequal (kept, sort (sel))              % epochs[[3, 1]] keeps that order
    error ('qel_core:badArgument', 'ep.drop_log must be empty for the epochs of ep.selection and only for them');
  end
  P.selection = sel;

  % ---- baseline, raw sampling rate, rejection, annotations
  P.baseline = [];
  if isfield (ep, 'baseline') && ~isempty (ep.baseline)
    b = ep.baseline;
    if ~isnumeric (b) || ~isreal (b) || numel (b) ~= 2
      error ('qel_core:badArgument', 'ep.baseline must be [] or [bmin, bmax] in seconds');
    end
    P.baseline = double (reshape (b, 1, 2));
  end
  P.raw_sfreq = sfreq;
  if isfield (ep, 'raw_sfreq') && ~isempty (ep.raw_sfreq)
    P.raw_sfreq = positive (ep.raw_sfreq, 'ep.raw_sfreq');
  end
  P.reject_text = reject_text (ep);
  P.annotations = [];
  if isfield (ep, 'annotations') && ~isempty (ep.annotations)
    P.annotations = qel_annot_check (ep.annotations, 'ep.annotations');
    for j = 1:numel (P.annotations.ch_names)
      out = setdiff (P.annotations.ch_names{j}, info.ch_names);
      if ~isempty (out)
        error ('qel_core:badArgument', 'ep.annotations.ch_names{%d} names ''%s'', which is not a channel of ep.info', ...
               j, out{1});
      end
    end
  end

  % ---- the samples
  P.complex = ~isreal (X);
  % The sample type says the precision (qel_out_matrix).
  P.type = C.FIFFT_FLOAT;
  if strcmp (opt.fmt, 'double')
    P.type = C.FIFFT_DOUBLE;
  end
  if P.complex
    P.type = P.type - C.FIFFT_FLOAT + C.FIFFT_COMPLEX_FLOAT;
  end
  P.decal = 1 ./ double (reshape ([info.chs.cal], [], 1));
  if strcmp (opt.fmt, 'single')
    if isreal (X)
      qel_out_single_check (X, 1 ./ P.decal, 'ep.data', info.ch_names);
    else
      qel_out_single_check ([real(X), imag(X)], 1 ./ P.decal, 'ep.data (real and imaginary parts)', info.ch_names);
    end
  end
  P.info = info;
  P.data = X;
  [P.parts, P.overhead] = split (F, P, log, opt, ntimes);
end

function info = check_info (info)
  info = qel_info_check (info, 'ep.info');
  qel_info_short_names (info.ch_names);       % a name that cannot be cut fails here
end

function v = positive (v, what)
  if ~isnumeric (v) || ~isreal (v) || ~isscalar (v) || ~isfinite (v) || v <= 0
    error ('qel_core:badArgument', '%s must be a positive finite number of Hz', what);
  end
  v = double (v);
end

function s = event_text (ids, events)
  % name:code pairs joined by ';', as the file's description holds them.
  % Every event's code must be named: read_epochs cannot read a file with
  % an event it does not select ('selection must be shape ...').
  if ~iscell (ids) || (~isempty (ids) && size (ids, 2) ~= 2)
    error ('qel_core:badArgument', 'ep.event_id must be an n x 2 cell {name, code; ...}');
  end
  pairs = cell (1, size (ids, 1));
  for k = 1:size (ids, 1)
    [name, code] = ids{k, :};
    if ~ischar (name) || size (name, 1) > 1 || isempty (name) || any (name == ':' | name == ';')
      error ('qel_core:badArgument', 'ep.event_id{%d, 1} must be a name without '':'' or '';'' (they part the stored names)', k);
    end
    if ~isnumeric (code) || ~isreal (code) || ~isscalar (code) || code ~= fix (code) || abs (code + 0.5) > 2 ^ 31
      error ('qel_core:badArgument', 'ep.event_id{%d, 2} must be a whole number within 32 bits', k);
    end
    pairs{k} = sprintf ('%s:%d', qel_out_latin1 (name, sprintf ('ep.event_id{%d, 1}', k)), code);
  end
  codes = cell2mat (ids(:, 2));
  bad = find (~ismember (events(:, 3), codes), 1);
  if ~isempty (bad)
    error ('qel_core:badArgument', ['ep.events(%d, 3) = %d is a code that ep.event_id does not name: ', ...
           'MNE-Python could not read the file back'], bad, events(bad, 3));
  end
  s = strjoin (pairs, ';');
end

function s = reject_text (ep)
  % The thresholds MNE-Python keeps with its epochs, in its order.
  R = struct ();
  for key = {'reject', 'flat'}
    if isfield (ep, key{1}) && ~isempty (ep.(key{1}))
      v = ep.(key{1});
      ok = isstruct (v) && isscalar (v);
      if ok
        vals = struct2cell (v);
        ok = all (cellfun (@(x) isnumeric (x) && isreal (x) && isscalar (x) && x >= 0, vals));
      end
      if ~ok
        error ('qel_core:badArgument', 'ep.%s must be a struct of thresholds by channel type, such as struct (''eeg'', 40e-6)', key{1});
      end
      R.(key{1}) = v;
    end
  end
  for key = {'reject_tmin', 'reject_tmax'}
    if isfield (ep, key{1}) && ~isempty (ep.(key{1}))
      v = ep.(key{1});
      if ~isnumeric (v) || ~isreal (v) || ~isscalar (v) || ~isfinite (v)
        error ('qel_core:badArgument', 'ep.%s must be [] or a time in seconds', key{1});
      end
      R.(key{1}) = v;
    end
  end
  s = '';
  if ~isempty (fieldnames (R))
    s = qel_json_encode (R);
  end
end

function [parts, over] = split (F, P, log, opt, ntimes)
  % Epochs.save's estimate of each part's size: the samples, events and
  % selection split among the parts; an overhead in each of them.
  nep = numel (P.selection);
  nchan = P.info.nchan;
  bytes = 8 * (1 + P.complex) * nchan * ntimes * nep;
  if strcmp (opt.fmt, 'single')
    bytes = floor (bytes / 2);
  end
  bytes = bytes + 4 * 3 * nep + 4 * nep;
  drop_text = qel_json_encode (log);
  over = 32 + 132 + info_size (P.info) + numel (P.event_text) + 72 + 56 + 40 * ~isempty (P.baseline) + 40 ...
         + numel (drop_text) + 16 + 8 * (nep - 1) + 16 + 2 ^ 20;
  if ~isempty (P.reject_text)
    over = over + numel (P.reject_text) + 16;
  end
  per = floor (bytes / nep);
  if opt.split_size < per + over
    error ('qel_core:badArgument', 'split_size %s is too small to write these epochs: at least %d bytes', ...
           num2str (opt.split_size_given), per + over);
  end
  n = max (floor ((bytes - 1) / (opt.split_size - over)) + 1, 1);
  if n > 100
    error ('qel_core:badArgument', 'split_size %s would write %d files (100 at most)', num2str (opt.split_size_given), n);
  end
  % numpy's array_split: the first parts one epoch longer.
  counts = repmat (floor (nep / n), 1, n);
  counts(1:mod (nep, n)) = counts(1:mod (nep, n)) + 1;
  ends = cumsum (counts);
  names = qel_out_split_names (F, opt.split_naming, n, 'epochs');
  parts = struct ('name', names, 'next', [names(2:end), {''}], 'epochs', [], 'drop_text', '');
  for p = 1:n
    parts(p).epochs = ends(p) - counts(p) + 1:ends(p);
    if n == 1
      parts(p).drop_text = drop_text;
    else
      mine = log;
      others = P.selection(setdiff (1:nep, parts(p).epochs));
      mine(others) = {{'IGNORED'}};
      parts(p).drop_text = qel_json_encode (mine);
    end
  end
end

function n = info_size (info)
  % MNE-Python counts the bytes its info takes in memory in Python: a fit
  % of that count for its channels, digitized points and projectors (the
  % items that weigh most), and 16 bytes for each of its 36 items; the
  % other items (HPI, acquisition, history, subject, ...) as Python holds
  % them (py_size).
  n = 5116 + 756 * info.nchan + sum (cellfun ('length', info.ch_names)) + 16 * 36;
  n = n + 362 * numel (info.dig);
  for p = reshape (info.projs, 1, [])
    n = n + 400 + numel (p.desc) + 57 * numel (p.col_names) + sum (cellfun ('length', p.col_names)) ...
        + 8 * numel (p.data);
  end
  extra = {'events', 'hpi_results', 'hpi_meas', 'hpi_subsystem', 'proc_history', 'acq_pars', 'acq_stim', ...
           'experimenter', 'description', 'proj_id', 'proj_name', 'subject_info', 'device_info', 'helium_info', ...
           'utc_offset', 'xplotter_layout', 'gantry_angle', 'kit_system_id', 'ctf_head_t', 'dev_ctf_t', 'comps'};
  % Keys Python has counted already (the info's own and the ids'): each
  % key string counts once.
  seen = [reshape(fieldnames (info), 1, []), {'version', 'machid', 'secs', 'usecs', 'kind', 'ident', 'r', ...
          'coord_frame', 'ch_name', 'desc', 'active', 'data', 'col_names', 'row_names', 'nrow', 'ncol'}];
  for f = extra
    if isfield (info, f{1})
      v = info.(f{1});
      if iscell (v) && isempty (v)
        v = [];                                  % an empty list: in the fit
      end
      [k, seen] = py_size (v, seen);
      n = n + k;
    end
  end
end

function [n, seen] = py_size (v, seen)
  % object_size of the Python object v stands for (dict, list, str, int,
  % float, ndarray, None), a key string counted the first time only.
  n = 0;
  if ischar (v)
    n = 49 + numel (v) + 24 * any (double (v) > 127);
  elseif isstruct (v) && isscalar (v)
    f = fieldnames (v);
    sizes = [64, 184, 272, 464, 848];
    n = sizes(1 + sum (numel (f) > [0, 5, 10, 21]));
    for k = 1:numel (f)
      if ~any (strcmp (seen, f{k}))
        seen{end + 1} = f{k};
        n = n + 49 + numel (f{k});
      end
      [m, seen] = py_size (v.(f{k}), seen);
      n = n + m;
    end
  elseif isstruct (v) || iscell (v)
    n = list_size (numel (v));
    for k = 1:numel (v)
      if iscell (v)
        [m, seen] = py_size (v{k}, seen);
      else
        [m, seen] = py_size (v(k), seen);
      end
      n = n + m;
    end
  elseif isempty (v) || islogical (v)
    n = 0;                                       % None, True, False: one object each
  elseif isnumeric (v) && isscalar (v)
    if v == fix (v) && abs (v) <= 256
      n = 0;                                     % Python's cached small ints
    elseif v == fix (v)
      n = 28 + 4 * (abs (v) >= 2 ^ 30);
    else
      n = 24;
    end
  elseif isnumeric (v)
    % FIFF's int and float arrays hold 4 bytes a value; a transform 8.
    n = 112 + 4 * numel (v) * (1 + isequal (size (v), [4, 4]));
  end
end

function n = list_size (k)
  % A list grown by append, as CPython over-allocates it.
  cap = 0;
  for j = 1:k
    if j > cap
      cap = floor ((j + floor (j / 8) + 6) / 4) * 4;
    end
  end
  n = 56 + 8 * cap;
end
