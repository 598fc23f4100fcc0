function [info, id] = qel_info_check (info, what)
%QEL_INFO_CHECK  An info to be written, checked whole: as qel_read_info gives it.
%
%   [info, id] = qel_info_check (info, what): the one check of every
%   writer, run before any file is made, as MNE-Python's write_meas_info
%   runs its consistency check first.  what names the writer's argument
%   (say 'raw.info' or 'ep.info') in each message.  Refused, as
%   qel_core:badArgument naming the field and its value: a missing or
%   odd field (nested ones too: chs, dig, projs, comps, meas_id,
%   hpi_subsystem, the text items); nchan, ch_names and chs that
%   disagree; a channel name given twice; bads naming a channel not in
%   it; a cal or range that is 0, not finite, or 0 or infinite as
%   float32; kind, coil_type, logno, unit, unit_mul not whole int32
%   values; an sfreq float32 makes infinite; a meas_date the file cannot
%   hold (whole seconds within int32, whole microseconds below 1e6).  Text
%   beyond Latin-1, and a channel name beyond printable ASCII (MNE-Python
%   reads a channel record's name as UTF-8 but the lists naming channels
%   as Latin-1), is qel_core:badValue.  info comes back with ch_names a
%   row, every name and text item in Latin-1 bytes (qel_out_latin1) and
%   meas_id a struct (or []); id is the measurement id as 5 numbers
%   (version, machid, secs, usecs), [] for none.
  need = {'sfreq', 'nchan', 'ch_names', 'chs', 'bads', 'meas_date', 'highpass', 'lowpass', ...
          'line_freq', 'dig', 'dev_head_t', 'projs'};
  if ~isstruct (info) || ~isscalar (info)
    error ('qel_core:badArgument', '%s must be an info as qel_create_info or qel_read_info gives it, not %s', ...
           what, shown (info));
  end
  missing = need(~isfield (info, need));
  if ~isempty (missing)
    error ('qel_core:badArgument', '%s must be an info as qel_create_info or qel_read_info gives it: it has no field %s', ...
           what, strjoin (missing, ', '));
  end
  sfreq = info.sfreq;
  if ~isnumeric (sfreq) || ~isreal (sfreq) || ~isscalar (sfreq) || ~isfinite (sfreq) || sfreq <= 0 ...
     || ~isfinite (single (sfreq))
    error ('qel_core:badArgument', '%s.sfreq must be a positive number of Hz that float32 holds, not %s', ...
           what, shown (sfreq));
  end
  info.sfreq = double (sfreq);
  info = check_chs (info, what);
  info.bads = names_list (info.bads, [what, '.bads']);
  if ~isempty (info.bads)                   % setdiff is slow; no bads is the common case
    out = setdiff (info.bads, info.ch_names);
    if ~isempty (out)
      error ('qel_core:badArgument', '%s.bads names ''%s'', which is not a channel of %s', what, escaped (out{1}), what);
    end
  end
  info.meas_date = check_date (info.meas_date, [what, '.meas_date']);
  for f = {'highpass', 'lowpass'}
    v = info.(f{1});
    if ~isnumeric (v) || ~isreal (v) || ~isscalar (v) || ~isfinite (v) || ~isfinite (single (v))
      error ('qel_core:badArgument', '%s.%s must be a finite number of Hz, not %s', what, f{1}, shown (v));
    end
  end
  v = info.line_freq;
  if ~isempty (v) && (~isnumeric (v) || ~isreal (v) || ~isscalar (v) || ~isfinite (v))
    error ('qel_core:badArgument', '%s.line_freq must be [] or a finite number of Hz, not %s', what, shown (v));
  end
  v = info.dev_head_t;
  if ~isempty (v) && ~(isnumeric (v) && isreal (v) && isequal (size (v), [4, 4]) && all (isfinite (v(:))))
    error ('qel_core:badArgument', '%s.dev_head_t must be [] or a finite 4 x 4 transform, not %s', ...
           what, shown (v));
  end
  info.dig = check_dig (info.dig, [what, '.dig']);
  info.projs = qel_proj_check (info.projs, [what, '.projs']);
  if isfield (info, 'comps')
    info.comps = check_comps (info.comps, [what, '.comps']);
  end
  [info, id] = check_id (info, what);
  info = check_items (info, what);
end

function info = check_chs (info, what)
  chs = info.chs;
  fields = {'ch_name', 'logno', 'kind', 'coil_type', 'range', 'cal', 'unit', 'unit_mul', 'loc'};
  if ~isstruct (chs) || isempty (chs)
    error ('qel_core:badArgument', '%s.chs must be a struct array of channel records, one per channel, not %s', ...
           what, shown (chs));
  end
  missing = fields(~isfield (chs, fields));
  if ~isempty (missing)
    error ('qel_core:badArgument', '%s.chs has no field %s', what, strjoin (missing, ', '));
  end
  nchan = numel (chs);
  names = info.ch_names;
  if ~iscell (names) || ~isequal (info.nchan, nchan) || numel (names) ~= nchan
    error ('qel_core:badArgument', '%s: nchan (%s), ch_names (%s) and chs (%d records) disagree', ...
           what, shown (info.nchan), count_text (names), nchan);
  end
  names = names_list (names, [what, '.ch_names']);
  % The per-channel loop below names the first fault; records that pass
  % the vector test as a whole need no loop (a write's fixed cost).
  plain = chs_plain (chs, names);
  for k = 1:nchan * ~plain
    if any (names{k} > 126 | names{k} < 32)
      % MNE-Python writes a channel record's name as ASCII and reads it as
      % UTF-8, but the lists that name channels as Latin-1: no bytes give
      % a name beyond ASCII that it and our readers read alike.
      error ('qel_core:badValue', ['%s.ch_names{%d} (''%s'') holds a character beyond printable ASCII, which ', ...
             'MNE-Python can neither write nor read back alike in a channel record'], what, k, escaped (names{k}));
    end
  end
  for k = 1:nchan * ~plain
    c = chs(k);
    at = sprintf ('%s.chs(%d)', what, k);
    if ~ischar (c.ch_name) || size (c.ch_name, 1) ~= 1
      error ('qel_core:badArgument', '%s.ch_name must be a name, not %s', at, shown (c.ch_name));
    end
    c.ch_name = qel_out_latin1 (c.ch_name, [at, '.ch_name']);
    if ~strcmp (c.ch_name, names{k})
      error ('qel_core:badArgument', '%s: ch_names{%d} is ''%s'' but chs(%d).ch_name is ''%s''', ...
             what, k, escaped (names{k}), k, escaped (c.ch_name));
    end
    for f = {'logno', 'kind', 'coil_type', 'unit', 'unit_mul'}
      v = c.(f{1});
      if ~isnumeric (v) || ~isreal (v) || ~isscalar (v) || ~isfinite (v) || v ~= fix (v) || v < -2 ^ 31 || v >= 2 ^ 31
        error ('qel_core:badArgument', '%s.%s must be a whole int32 number, not %s', at, f{1}, shown (v));
      end
    end
    for f = {'cal', 'range'}
      v = c.(f{1});
      if ~isnumeric (v) || ~isreal (v) || ~isscalar (v) || ~isfinite (v) || v == 0 ...
         || ~isfinite (single (v)) || single (v) == 0
        error ('qel_core:badArgument', '%s.%s must be a finite number other than 0 (as float32 too), not %s', ...
               at, f{1}, shown (v));
      end
    end
    if ~isnumeric (c.loc) || ~isreal (c.loc) || numel (c.loc) ~= 12
      error ('qel_core:badArgument', '%s.loc must be 12 numbers, not %s', at, shown (c.loc));
    end
    if isfield (c, 'coord_frame') && ~isempty (c.coord_frame)
      v = c.coord_frame;
      if ~isnumeric (v) || ~isreal (v) || ~isscalar (v) || v ~= fix (v) || abs (v) >= 2 ^ 31
        error ('qel_core:badArgument', '%s.coord_frame must be a whole int32 number, not %s', at, shown (v));
      end
    end
    chs(k).ch_name = c.ch_name;
  end
  [u, first] = unique (names);
  if numel (u) < nchan
    twice = names(setdiff (1:nchan, first));
    error ('qel_core:badArgument', '%s.ch_names gives ''%s'' more than once', what, escaped (twice{1}));
  end
  info.ch_names = names;
  info.chs = chs;
end

function ok = chs_plain (chs, names)
  % True when no record has a fault the loop of check_chs would find:
  % printable ASCII names equal to ch_names, and every number a real
  % double scalar in range.  Stricter than the loop (other classes go to
  % it), never looser.
  ok = false;
  cn = {chs.ch_name};
  if ~all (cellfun ('isclass', cn, 'char')) || ~all (cellfun ('size', cn, 1) == 1) || ~isequal (cn, names)
    return;
  end
  all_names = [names{:}];
  if any (all_names > 126 | all_names < 32)
    return;
  end
  for f = {'logno', 'kind', 'coil_type', 'unit', 'unit_mul', 'cal', 'range'}
    v = {chs.(f{1})};
    if ~all (cellfun ('isclass', v, 'double')) || ~all (cellfun ('prodofsize', v) == 1) || ~all (cellfun ('isreal', v))
      return;
    end
    x = [v{:}];
    if any (strcmp (f{1}, {'cal', 'range'}))
      bad = ~isfinite (x) | x == 0 | ~isfinite (single (x)) | single (x) == 0;
    else
      bad = ~isfinite (x) | x ~= fix (x) | x < -2 ^ 31 | x >= 2 ^ 31;
    end
    if any (bad)
      return;
    end
  end
  loc = {chs.loc};
  if ~all (cellfun ('isclass', loc, 'double')) || ~all (cellfun ('isreal', loc)) || ~all (cellfun ('prodofsize', loc) == 12)
    return;
  end
  if isfield (chs, 'coord_frame')
    v = {chs.coord_frame};
    v = v(~cellfun ('isempty', v));
    if ~all (cellfun ('isclass', v, 'double')) || ~all (cellfun ('prodofsize', v) == 1) || ~all (cellfun ('isreal', v))
      return;
    end
    x = [v{:}];
    if any (x ~= fix (x) | abs (x) >= 2 ^ 31)
      return;
    end
  end
  ok = true;
end

function s = count_text (names)
  if iscell (names)
    s = sprintf ('%d names', numel (names));
  else
    s = shown (names);
  end
end

function names = names_list (names, what)
  % A cell of names as a row, each in Latin-1.
  if isempty (names) && (iscell (names) || isnumeric (names))
    names = cell (1, 0);
    return;
  end
  if ~iscell (names) || ~all (cellfun ('isclass', names(:), 'char') & cellfun ('size', names(:), 1) <= 1)
    error ('qel_core:badArgument', '%s must be a cell of channel names, not %s', what, shown (names));
  end
  names = reshape (qel_out_latin1 (names, what), 1, []);
end

function d = check_date (d, what)
  % The file holds whole seconds and microseconds as int32.
  if isempty (d) && isnumeric (d)
    d = [];
    return;
  end
  ok = isnumeric (d) && isreal (d) && numel (d) == 2 && all (isfinite (d(:))) && all (d(:) == fix (d(:)));
  if ok
    ok = d(1) >= -2 ^ 31 && d(1) < 2 ^ 31 && d(2) >= 0 && d(2) < 1e6;
  end
  if ~ok
    error ('qel_core:badArgument', ['%s must be [] or [secs, usecs]: whole seconds within int32 and whole ', ...
           'microseconds 0 to 999999, not %s'], what, shown (d));
  end
  d = double (reshape (d, 1, 2));
end

function dig = check_dig (dig, what)
  if isempty (dig) && ~isstruct (dig)
    dig = struct ('kind', {}, 'ident', {}, 'r', {}, 'coord_frame', {});
    return;
  end
  if ~isstruct (dig) || ~all (isfield (dig, {'kind', 'ident', 'r'}))
    error ('qel_core:badArgument', '%s must be a struct array of points (kind, ident, r), not %s', what, shown (dig));
  end
  for k = 1:numel (dig)
    p = dig(k);
    if ~whole32 (p.kind) || ~whole32 (p.ident)
      error ('qel_core:badArgument', '%s(%d).kind and .ident must be whole int32 numbers, not %s and %s', ...
             what, k, shown (p.kind), shown (p.ident));
    end
    if ~isnumeric (p.r) || ~isreal (p.r) || numel (p.r) ~= 3
      error ('qel_core:badArgument', '%s(%d).r must be 3 coordinates in metres, not %s', what, k, shown (p.r));
    end
  end
end

function comps = check_comps (comps, what)
  if isempty (comps) && ~isstruct (comps)
    comps = struct ('ctfkind', {}, 'kind', {}, 'save_calibrated', {}, 'rowcals', {}, 'colcals', {}, 'data', {});
    return;
  end
  fields = {'ctfkind', 'save_calibrated', 'rowcals', 'colcals', 'data'};
  if ~isstruct (comps) || ~all (isfield (comps, fields))
    error ('qel_core:badArgument', '%s must be a struct array of compensation matrices (%s), not %s', ...
           what, strjoin (fields, ', '), shown (comps));
  end
  for k = 1:numel (comps)
    c = comps(k);
    at = sprintf ('%s(%d)', what, k);
    m = c.data;
    ok = whole32 (c.ctfkind) && (islogical (c.save_calibrated) || isnumeric (c.save_calibrated)) ...
         && isscalar (c.save_calibrated) && ~isnan (double (c.save_calibrated)) && isstruct (m) && isscalar (m) ...
         && all (isfield (m, {'nrow', 'ncol', 'row_names', 'col_names', 'data'}));
    if ok
      x = m.data;
      ok = whole32 (m.nrow) && whole32 (m.ncol) && isnumeric (x) && isreal (x) && isequal (size (x), [m.nrow, m.ncol]) ...
           && (isempty (m.row_names) || (iscellstr (m.row_names) && numel (m.row_names) == m.nrow)) ...
           && (isempty (m.col_names) || (iscellstr (m.col_names) && numel (m.col_names) == m.ncol));
    end
    if ok && ~c.save_calibrated
      ok = isnumeric (c.rowcals) && numel (c.rowcals) == m.nrow && isnumeric (c.colcals) && numel (c.colcals) == m.ncol;
    end
    if ~ok
      error ('qel_core:badArgument', ['%s is not a compensation matrix as qel_read_info gives it (ctfkind, ', ...
             'save_calibrated, rowcals, colcals, and data with nrow x ncol values and names)'], at);
    end
    comps(k).data.row_names = qel_out_latin1 (m.row_names, [at, '.data.row_names']);
    comps(k).data.col_names = qel_out_latin1 (m.col_names, [at, '.data.col_names']);
  end
end

function [info, id] = check_id (info, what)
  % MNE's dict (version, machid, secs, usecs) as a struct, or its 5
  % numbers: one rule for every writer.
  id = [];
  if ~isfield (info, 'meas_id') || (isempty (info.meas_id) && ~isstruct (info.meas_id))
    info.meas_id = [];
    return;
  end
  m = info.meas_id;
  if isstruct (m) && isscalar (m) && all (isfield (m, {'version', 'machid', 'secs', 'usecs'})) ...
     && all (cellfun (@isnumeric, {m.version, m.machid, m.secs, m.usecs})) ...
     && all (cellfun (@numel, {m.version, m.machid, m.secs, m.usecs}) == [1, 2, 1, 1])
    id = double ([m.version, reshape(m.machid, 1, 2), m.secs, m.usecs]);
  elseif isnumeric (m) && numel (m) == 5
    id = double (reshape (m, 1, 5));
  end
  if isempty (id) || ~isreal (id) || any (~isfinite (id)) || any (id ~= fix (id)) || any (id < -2 ^ 31 | id >= 2 ^ 31)
    error ('qel_core:badArgument', ['%s.meas_id must be [], a struct of version, machid (2 numbers), secs and ', ...
           'usecs, or those 5 whole int32 numbers, not %s'], what, shown (m));
  end
  info.meas_id = struct ('version', id(1), 'machid', id(2:3).', 'secs', id(4), 'usecs', id(5));
end

function info = check_items (info, what)
  % The items beyond the first ones as qel_read_info gives them.
  text = @(v) isempty (v) || (ischar (v) && size (v, 1) == 1);
  num = @(v) isnumeric (v) && isreal (v) && all (isfinite (v(:)));
  whole = @(v) num (v) && all (v(:) == fix (v(:))) && all (abs (v(:) + 0.5) <= 2 ^ 31);
  scalar = @(v) isempty (v) || (num (v) && isscalar (v));
  one = @(v) isempty (v) || (isstruct (v) && isscalar (v));
  list = @(v) isempty (v) || (iscell (v) && all (cellfun (@(x) isstruct (x) && isscalar (x), v(:))));
  texts = {'experimenter', 'description', 'proj_name', 'utc_offset', 'xplotter_layout', 'acq_pars', 'acq_stim'};
  rules = [reshape(texts, [], 1), repmat({text}, numel (texts), 1); ...
           {'gantry_angle', scalar; 'kit_system_id', @(v) isempty(v) || (whole(v) && isscalar(v)); ...
            'custom_ref_applied', @(v) (whole(v) || islogical(v)) && isscalar(v); ...
            'proj_id', @(v) isempty(v) || (whole(v) && isvector(v)); ...
            'ctf_head_t', @(v) isempty(v) || is_trans(v); 'dev_ctf_t', @(v) isempty(v) || is_trans(v); ...
            'subject_info', @(v) one(v) && (isempty(v) || is_subject(v, text, whole)); ...
            'device_info', @(v) one(v) && (isempty(v) || is_device(v, text)); ...
            'helium_info', @(v) one(v) && (isempty(v) || (isfield(v, 'meas_date') && whole(v.meas_date) ...
                                                            && numel(v.meas_date) == 2)); ...
            'hpi_subsystem', @(v) one(v) && (isempty(v) || is_hpi_subsystem(v, text, whole)); ...
            'events', list; 'hpi_results', list; 'hpi_meas', list; 'proc_history', list}];
  % isfield of every name at once: a call per name was a tenth of a small write
  present = isfield (info, rules(:, 1));
  for r = find (present(:)')
    f = rules{r, 1};
    ok = rules{r, 2};
    if ~ok (info.(f))
      error ('qel_core:badArgument', '%s.%s is not as qel_read_info gives it: %s', what, f, shown (info.(f)));
    end
  end
  for f = texts(isfield (info, texts))
    if ~isempty (info.(f{1}))
      info.(f{1}) = qel_out_latin1 (info.(f{1}), [what, '.', f{1}]);
    end
  end
  nested = {'subject_info', 'device_info', 'helium_info', 'hpi_subsystem', 'hpi_meas', 'hpi_results', 'proc_history'};
  for f = nested(isfield (info, nested))
    info.(f{1}) = latin1_within (info.(f{1}), [what, '.', f{1}]);
  end
end

function v = latin1_within (v, what)
  % Every text inside structs and cells, in Latin-1.
  if ischar (v)
    v = qel_out_latin1 (v, what);
  elseif iscell (v)
    for k = 1:numel (v)
      v{k} = latin1_within (v{k}, sprintf ('%s{%d}', what, k));
    end
  elseif isstruct (v)
    for k = 1:numel (v)
      for f = reshape (fieldnames (v), 1, [])
        v(k).(f{1}) = latin1_within (v(k).(f{1}), [what, '.', f{1}]);
      end
    end
  end
end

function ok = whole32 (v)
  ok = isnumeric (v) && isreal (v) && isscalar (v) && isfinite (v) && v == fix (v) && v >= -2 ^ 31 && v < 2 ^ 31;
end

function ok = is_trans (v)
  ok = isstruct (v) && isscalar (v) && all (isfield (v, {'from', 'to', 'trans'})) ...
       && isnumeric (v.trans) && isreal (v.trans) && isequal (size (v.trans), [4, 4]) ...
       && whole32 (v.from) && whole32 (v.to);
end

function ok = is_subject (v, text, whole)
  ok = true;
  for f = {'his_id', 'last_name', 'first_name', 'middle_name'}
    ok = ok && (~isfield (v, f{1}) || text (v.(f{1})));
  end
  for f = {'id', 'sex', 'hand'}
    ok = ok && (~isfield (v, f{1}) || isempty (v.(f{1})) || (whole (v.(f{1})) && isscalar (v.(f{1}))));
  end
  ok = ok && (~isfield (v, 'birthday') || isempty (v.birthday) || (whole (v.birthday) && numel (v.birthday) == 3));
end

function ok = is_device (v, text)
  ok = isfield (v, 'type') && ischar (v.type);
  for f = {'type', 'model', 'serial', 'site'}
    ok = ok && (~isfield (v, f{1}) || text (v.(f{1})));
  end
end

function ok = is_hpi_subsystem (v, text, whole)
  ok = (~isfield (v, 'ncoil') || isempty (v.ncoil) || (whole (v.ncoil) && isscalar (v.ncoil))) ...
       && (~isfield (v, 'event_channel') || text (v.event_channel));
  if ok && isfield (v, 'hpi_coils') && ~isempty (v.hpi_coils)
    c = v.hpi_coils;
    ok = iscell (c) && all (cellfun (@(x) isstruct (x) && isscalar (x) ...
                                      && (~isfield (x, 'event_bits') || isempty (x.event_bits) || whole (x.event_bits)), c(:)));
  end
end

function s = shown (v)
  % A value as a message names it: small arrays by their values, text
  % with bytes outside printable ASCII as \xNN.
  if ischar (v) && size (v, 1) <= 1
    s = ['''', escaped(v), ''''];
  elseif (isnumeric (v) || islogical (v)) && ndims (v) == 2 && numel (v) > 1 && numel (v) <= 16
    s = mat2str (v, 10);
  else
    s = qel_opt_value_text (v);
  end
end

function s = escaped (t)
  % Bytes outside printable ASCII as \xNN.
  s = '';
  for c = double (t)
    if c >= 32 && c < 127
      s(end + 1) = char (c);
    else
      s = [s, sprintf('\\x%02X', c)];
    end
  end
end
