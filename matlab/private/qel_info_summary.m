function text = qel_info_summary (X)
%QEL_INFO_SUMMARY  The text of qel_summary: MNE-Python's reprs of an object and its info.
%
%   text = qel_info_summary (X): see qel_summary.  The lines follow
%   MNE-Python 1.3's __repr__ of Raw, Epochs, Evoked and Info (with '-' for
%   its en dash, and the info items the readers keep).
  if ischar (X) || isa (X, 'uint8')
    X = from_file (X);
    if ischar (X)                               % a recording, summed up from its info
      text = X;
      return;
    end
  end
  if isstruct (X) && all (isfield (X, {'comment', 'nave', 'data', 'times', 'info'}))
    head = '';
    for k = 1:numel (X)
      e = X(k);
      head = [head, sprintf('<Evoked | ''%s'' (%s, N=%d), %0.5g - %0.5g sec, %d ch, ~%s>\n', e.comment, ...
              e.kind, e.nave, e.times(1), e.times(end), size (e.data, 1), bytes_text (e.data))];
    end
    info = X(1).info;
  elseif isstruct (X) && isscalar (X) && all (isfield (X, {'data', 'events', 'event_id', 'selection', 'info'}))
    qel_epo_check (X, 'X');
    base = 'off';
    if isfield (X, 'baseline') && ~isempty (X.baseline)
      base = sprintf ('%g - %g sec', X.baseline(1), X.baseline(2));
    end
    counts = cellfun (@(n, c) sprintf ('\n ''%s'': %d', n, sum (X.events(:, 3) == c)), ...
                      X.event_id(:, 1)', X.event_id(:, 2)', 'UniformOutput', false);
    if ~isempty (counts)
      counts = [{','}, counts];
    end
    head = sprintf ('<Epochs |  %d events (all good), %g - %g sec, baseline %s, ~%s, data loaded%s>\n', ...
                    size (X.events, 1), X.times(1), X.times(end), base, bytes_text (X.data), ...
                    strjoin (counts, ''));
    info = X.info;
  elseif isstruct (X) && isscalar (X) && all (isfield (X, {'data', 'info', 'first_samp'}))
    n = size (X.data, 2);
    head = sprintf ('<Raw | %d x %d (%0.1f s), ~%s, data loaded>\n first sample %d (%0.3f s)\n', ...
                    size (X.data, 1), n, n / X.info.sfreq, bytes_text (X.data), X.first_samp, ...
                    X.first_samp / X.info.sfreq);
    info = X.info;
  elseif isstruct (X) && isscalar (X) && all (isfield (X, {'sfreq', 'chs', 'ch_names'}))
    head = '';
    info = X;
  else
    error ('qel_core:badArgument', ['X must be a FIFF file or what a reader gives (raw data, ', ...
           'epochs, evoked sets or an info)']);
  end
  text = [head, info_text(info)];
end

function X = from_file (F)
  % What print shows of the file as MNE-Python reads it, from one walk:
  % an epochs or evoked file read by its reader's layer, a recording's
  % info from its open.
  [src, T] = qel_src_part_open (F, '');
  C = qel_tag_codes ();
  kinds = T.blocks.kind;
  if any (kinds == C.FIFFB_MNE_EPOCHS) || any (kinds == C.OLD_EPOCHS_BLOCK)
    X = qel_epo_read (src, T, false);
  elseif any (kinds == C.FIFFB_EVOKED)
    X = qel_evoked_read (src, T);
  else
    R = qel_raw_open (F, 'any', src, T);       % takes the source over
    closer = onCleanup (@() qel_raw_close (R));
    X = R.info;
    if ~isempty (X.first_samp)
      name = '<bytes>';
      if ischar (F)
        [~, f, e] = fileparts (F);
        name = [f, e];
      end
      n = X.last_samp - X.first_samp + 1;
      X = sprintf ('<Raw | %s, %d x %d (%0.1f s), data not loaded>\n first sample %d (%0.3f s)\n%s', ...
                   name, X.nchan, n, n / X.sfreq, X.first_samp, X.first_samp / X.sfreq, info_text (X));
    end
  end
end

function t = info_text (info)
  L = {};
  L{end + 1} = ['bads: ', items(info.bads)];
  L{end + 1} = ['ch_names: ', shorten(strjoin (info.ch_names, ', '))];
  types = qel_chan_types (info);
  titles = {'mag', 'Magnetometers'; 'grad', 'Gradiometers'; 'eeg', 'EEG'; 'eog', 'EOG'; 'ecg', 'ECG';
            'emg', 'EMG'; 'misc', 'misc'; 'seeg', 'sEEG'; 'dbs', 'DBS'; 'bio', 'BIO'; 'dipole', 'Dipole';
            'ecog', 'ECoG'; 'hbo', 'Oxyhemoglobin'; 'ref_meg', 'Reference Magnetometers';
            'hbr', 'Deoxyhemoglobin'; 'gof', 'Goodness of fit'; 'csd', 'Current source density';
            'stim', 'Stimulus'; 'gsr', 'Galvanic skin response'; 'temperature', 'Temperature'};
  [u, first] = unique (types, 'first');
  [~, order] = sort (first);
  parts = cell (1, numel (u));
  for k = 1:numel (u)
    ty = u{order(k)};
    hit = find (strcmp (titles(:, 1), ty), 1);
    name = upper (ty);
    if ~isempty (hit)
      name = titles{hit, 2};
    end
    parts{k} = sprintf ('%d %s', sum (strcmp (types, ty)), name);
  end
  L{end + 1} = ['chs: ', strjoin(parts, ', ')];
  if isfield (info, 'dev_head_t') && ~isempty (info.dev_head_t) && any (any (abs (info.dev_head_t - eye (4)) > 1e-8 + 1e-5 * abs (eye (4))))
    L{end + 1} = 'dev_head_t: MEG device -> head transform';
  end
  if isfield (info, 'dig') && ~isempty (info.dig)
    names = {'Cardinal', 'HPI', 'EEG', 'Extra'};
    kind = [info.dig.kind];
    parts = {};
    for k = 1:4
      if any (kind == k)
        parts{end + 1} = sprintf ('%d %s', sum (kind == k), names{k});
      end
    end
    counts = '';
    if ~isempty (parts)
      counts = [' (', strjoin(parts, ', '), ')'];
    end
    L{end + 1} = sprintf ('dig: %d item%s%s', numel (kind), plural (numel (kind)), counts);
  end
  L{end + 1} = sprintf ('highpass: %.1f Hz', info.highpass);
  if isfield (info, 'line_freq') && ~isempty (info.line_freq)
    L{end + 1} = ['line_freq: ', python_float(info.line_freq)];
  end
  L{end + 1} = sprintf ('lowpass: %.1f Hz', info.lowpass);
  L{end + 1} = ['meas_date: ', date_text(info.meas_date)];
  L{end + 1} = sprintf ('nchan: %d', info.nchan);
  projs = '[]';
  if isfield (info, 'projs') && ~isempty (info.projs)
    onoff = {'off', 'on'};
    projs = shorten (strjoin (arrayfun (@(p) [p.desc, ': ', onoff{1 + logical(p.active)}], info.projs, ...
                                        'UniformOutput', false), ', '));
  end
  L{end + 1} = ['projs: ', projs];
  L{end + 1} = sprintf ('sfreq: %.1f Hz', info.sfreq);
  t = ['<Info |', sprintf('\n %s', L{:}), sprintf('\n>\n')];
end

function s = items (names)
  s = '[]';
  if ~isempty (names)
    s = [shorten(sprintf ('%d items (%s', numel (names), strjoin (names, ', '))), ')'];
  end
end

function s = shorten (s)
  % Python's textwrap.shorten (s, 68, placeholder=' ...'): whitespace
  % collapsed, then whole words while they fit with the placeholder.
  width = 68;
  words = regexp (strtrim (s), '\s+', 'split');
  s = strjoin (words, ' ');
  if numel (s) <= width
    return;
  end
  out = '';
  for k = 1:numel (words)
    next = strtrim ([out, ' ', words{k}]);
    if numel (next) + 4 > width
      break;
    end
    out = next;
  end
  s = [out, ' ...'];
end

function s = plural (n)
  s = 's';
  if n == 1
    s = '';
  end
end

function s = python_float (v)
  % str() of a Python float: a whole one keeps '.0'.
  if v == fix (v)
    s = sprintf ('%.1f', v);
  else
    s = sprintf ('%.15g', v);
  end
end

function s = date_text (d)
  if isempty (d)
    s = 'unspecified';
    return;
  end
  secs = floor (d(1));
  days = floor (secs / 86400);
  rest = secs - 86400 * days;
  v = datevec (datenum (1970, 1, 1) + days);
  s = sprintf ('%04d-%02d-%02d %02d:%02d:%02d UTC', v(1), v(2), v(3), floor (rest / 3600), ...
               floor (mod (rest, 3600) / 60), mod (rest, 60));
end

function s = bytes_text (x)
  % MNE-Python's sizeof_fmt of the data's bytes.
  n = numel (x) * 8 * (1 + ~isreal (x));
  if strcmp (class (x), 'single')
    n = n / 2;
  end
  units = {'bytes', 'kB', 'MB', 'GB', 'TB', 'PB'};
  places = [0, 0, 1, 2, 2, 2];
  if n == 0
    s = '0 bytes';
  elseif n == 1
    s = '1 byte';
  else
    e = min (floor (log (n) / log (1024)), numel (units) - 1);
    s = sprintf (sprintf ('%%.%df %%s', places(e + 1)), n / 1024 ^ e, units{e + 1});
  end
end
