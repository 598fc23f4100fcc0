function info = qel_info_new (ch_names, sfreq, ch_types)
%QEL_INFO_NEW  The info of mne.create_info (ch_names, sfreq, ch_types).
%
%   info = qel_info_new (ch_names, sfreq, ch_types): the arguments as
%   qel_create_info takes them, checked; the fields as qel_info_read gives them.
  C = qel_tag_codes ();
  if isnumeric (ch_names) && isscalar (ch_names) && isreal (ch_names) && ch_names >= 1 ...
     && ch_names == fix (ch_names) && isfinite (ch_names)
    ch_names = arrayfun (@(k) sprintf ('%d', k), 0:ch_names - 1, 'UniformOutput', false);
  end
  if ~iscell (ch_names) || isempty (ch_names) || ~isvector (ch_names) ...
     || ~all (cellfun (@(s) ischar (s) && size (s, 1) <= 1, ch_names))
    error ('qel_core:badArgument', 'ch_names must be a non-empty cell of names or a channel count, not %s %s', ...
           mat2str (size (ch_names)), class (ch_names));
  end
  ch_names = reshape (ch_names, 1, []);
  n = numel (ch_names);
  [u, first] = unique (ch_names);
  if numel (u) < n
    twice = ch_names(setdiff (1:n, first));
    error ('qel_core:badArgument', 'ch_names gives ''%s'' more than once', twice{1});
  end
  if ~isnumeric (sfreq) || ~isreal (sfreq) || ~isscalar (sfreq) || ~isfinite (sfreq) || sfreq <= 0
    error ('qel_core:badArgument', 'sfreq must be a positive finite number of Hz, not %s', value_text (sfreq));
  end
  if ischar (ch_types) && size (ch_types, 1) == 1
    ch_types = repmat ({ch_types}, 1, n);
  end
  if ~iscell (ch_types) || ~all (cellfun (@(s) ischar (s) && size (s, 1) == 1, ch_types))
    error ('qel_core:badArgument', 'ch_types must be a type name or a cell of them, not %s', class (ch_types));
  end
  if numel (ch_types) ~= n
    error ('qel_core:badArgument', 'ch_types gives %d types for %d channels in ch_names', numel (ch_types), n);
  end

  % type: kind, coil type, unit (as mne.create_info gives them)
  table = {
    'mag',     C.FIFFV_MEG_CH,     C.FIFFV_COIL_VV_MAG_T3,    C.FIFF_UNIT_T
    'grad',    C.FIFFV_MEG_CH,     C.FIFFV_COIL_VV_PLANAR_T1, C.FIFF_UNIT_T_M
    'ref_meg', C.FIFFV_REF_MEG_CH, C.FIFFV_COIL_VV_MAG_T3,    C.FIFF_UNIT_T
    'eeg',     C.FIFFV_EEG_CH,     C.FIFFV_COIL_EEG,          C.FIFF_UNIT_V
    'seeg',    C.FIFFV_SEEG_CH,    C.FIFFV_COIL_EEG,          C.FIFF_UNIT_V
    'ecog',    C.FIFFV_ECOG_CH,    C.FIFFV_COIL_EEG,          C.FIFF_UNIT_V
    'dbs',     C.FIFFV_DBS_CH,     C.FIFFV_COIL_EEG,          C.FIFF_UNIT_V
    'eog',     C.FIFFV_EOG_CH,     C.FIFFV_COIL_NONE,         C.FIFF_UNIT_V
    'ecg',     C.FIFFV_ECG_CH,     C.FIFFV_COIL_NONE,         C.FIFF_UNIT_V
    'emg',     C.FIFFV_EMG_CH,     C.FIFFV_COIL_NONE,         C.FIFF_UNIT_V
    'resp',    C.FIFFV_RESP_CH,    C.FIFFV_COIL_NONE,         C.FIFF_UNIT_V
    'bio',     C.FIFFV_BIO_CH,     C.FIFFV_COIL_NONE,         C.FIFF_UNIT_V
    'stim',    C.FIFFV_STIM_CH,    C.FIFFV_COIL_NONE,         C.FIFF_UNIT_V
    'misc',    C.FIFFV_MISC_CH,    C.FIFFV_COIL_NONE,         C.FIFF_UNIT_NONE
  };
  [known, row] = ismember (ch_types, table(:, 1));
  if ~all (known)
    bad = find (~known, 1);
    error ('qel_core:badArgument', 'ch_types{%d} = ''%s'' is not a channel type (known: %s)', ...
           bad, ch_types{bad}, strjoin (table(:, 1)', ', '));
  end
  ch = struct ('scanno', 1:n, 'logno', 1:n, 'kind', [table{row, 2}], 'coil_type', [table{row, 3}], ...
               'range', ones (1, n), 'cal', ones (1, n), 'unit', [table{row, 4}], ...
               'unit_mul', repmat (C.FIFF_UNITM_NONE, 1, n), 'loc', NaN (C.CH_LOC_LEN, n));
  ch.coord_frame = qel_info_ch_frame (ch.kind);
  ch.ch_name = ch_names;

  info = struct ();
  info.sfreq = double (sfreq);
  info.nchan = n;
  info.ch_names = ch_names;
  info.chs = qel_info_chs_struct (ch);
  info.bads = cell (1, 0);
  info.meas_date = [];
  info.first_samp = [];
  info.last_samp = [];
  info.highpass = 0;
  info.lowpass = info.sfreq / 2;
  info.line_freq = [];
  info.dig = struct ('kind', {}, 'ident', {}, 'r', {}, 'coord_frame', {});
  info.dev_head_t = eye (4);
  info.projs = struct ('desc', {}, 'kind', {}, 'active', {}, 'col_names', {}, 'data', {});
  info.comps = struct ('ctfkind', {}, 'kind', {}, 'save_calibrated', {}, 'rowcals', {}, 'colcals', {}, 'data', {});
  % The rest as mne.create_info leaves it: nothing recorded.
  info.acq_pars = [];
  info.acq_stim = [];
  info.ctf_head_t = [];
  info.custom_ref_applied = C.FIFFV_MNE_CUSTOM_REF_OFF;
  info.description = [];
  info.dev_ctf_t = [];
  info.device_info = [];
  info.events = cell (1, 0);
  info.experimenter = [];
  info.file_id = [];
  info.gantry_angle = [];
  info.helium_info = [];
  info.hpi_meas = cell (1, 0);
  info.hpi_results = cell (1, 0);
  info.hpi_subsystem = [];
  info.kit_system_id = [];
  info.maxshield = false;
  info.meas_id = [];
  info.proc_history = cell (1, 0);
  info.proj_id = [];
  info.proj_name = [];
  info.subject_info = [];
  info.utc_offset = [];
  info.xplotter_layout = [];
end

function s = value_text (v)
  if isnumeric (v) && isscalar (v)
    s = num2str (v);
  else
    s = sprintf ('%s %s', mat2str (size (v)), class (v));
  end
end
