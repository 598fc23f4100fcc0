function [info, meas, mi] = qel_info_read (src, T)
%QEL_INFO_READ  The measurement info of the first measurement of a walked file.
%
%   [info, meas, mi] = qel_info_read (src, T)
%
%   T is from qel_tag_walk and qel_tag_blocks.  meas and mi are the indices into
%   T.blocks of the measurement block and of its info block.  The fields
%   of info follow MNE-Python's names; see qel_read_info.  Each kind of
%   content has its reader: qel_info_channels, qel_info_meas_date,
%   qel_info_dev_head_t, qel_info_dig, qel_proj_read, qel_info_bads,
%   qel_comp_read, qel_info_general, qel_info_hpi, qel_info_subject,
%   qel_info_events, qel_info_proc_history (the first processing history
%   of the whole file, as MNE-Python finds it), qel_info_id.
  C = qel_tag_codes ();
  meas = qel_tag_find_blocks (T, C.FIFFB_MEAS, 0);
  if isempty (meas)
    what = qel_tag_file_kind (T);
    if isempty (what)
      error ('qel_core:noMeasurement', '%s holds no measurement block', src.name);
    end
    error ('qel_core:noMeasurement', ['%s is %s, not a recording (it holds no measurement block): ', ...
           'qel_read_raw, qel_read_info and qel_read_evoked do not read it'], ...
           src.name, what);
  end
  meas = meas(1);
  mi = qel_tag_find_blocks (T, C.FIFFB_MEAS_INFO, meas);
  if isempty (mi)
    error ('qel_core:noMeasInfo', 'the measurement in %s has no measurement-info block', src.name);
  end
  mi = mi(1);

  first = T.blocks.start(mi);
  last = T.blocks.stop(mi);
  if last == 0
    last = numel (T.kind);
  end
  V = qel_src_span (src, T, first, last);

  own = qel_tag_dir (T, mi);
  k = T.kind(own);

  nchan = qel_tag_read (V, T, own(k == C.FIFF_NCHAN), 'whole');
  sfreq = qel_tag_read (V, T, own(k == C.FIFF_SFREQ), 'number');
  if isempty (nchan) || isempty (sfreq)
    what = {'sampling frequency', 'channel count'};
    error ('qel_core:badFile', 'the measurement info of %s gives no %s', src.name, ...
           what{1 + isempty (nchan)});
  end

  [ch, rename] = qel_info_channels (V, T, mi, own(k == C.FIFF_CH_INFO), nchan);

  highpass = qel_tag_read (V, T, own(k == C.FIFF_HIGHPASS), 'number');
  lowpass = qel_tag_read (V, T, own(k == C.FIFF_LOWPASS), 'number');
  if isempty (highpass) || isnan (highpass)
    highpass = 0;
  end
  if isempty (lowpass) || isnan (lowpass)
    lowpass = sfreq / 2;
  end
  line_freq = qel_tag_read (V, T, own(k == C.FIFF_LINE_FREQ), 'number');
  meas_date = qel_info_meas_date (V, T, own(k == C.FIFF_MEAS_DATE), meas, mi);

  dev_head_t = qel_info_dev_head_t (V, T, own, mi);
  dig = qel_info_dig (V, T, mi);
  projs = qel_proj_read (V, T, mi, rename);
  bads = qel_info_bads (V, T, mi, rename, ch.ch_name);

  chs = qel_info_chs_struct (ch);

  info = struct ();
  info.sfreq = sfreq;
  info.nchan = nchan;
  info.ch_names = ch.ch_name;
  info.chs = chs;
  info.bads = bads;
  info.meas_date = meas_date;
  info.first_samp = [];
  info.last_samp = [];
  info.highpass = highpass;
  info.lowpass = lowpass;
  info.line_freq = line_freq;
  info.dig = dig;
  info.dev_head_t = dev_head_t;
  info.projs = projs;
  info.comps = qel_comp_read (V, T, mi, rename, ch);

  % The rest of MNE-Python's Info, in its alphabetical order.
  g = qel_info_general (V, T, own, mi, dev_head_t);
  [hpi_results, hpi_meas, hpi_subsystem] = qel_info_hpi (V, T, mi);
  [subject_info, device_info, helium_info] = qel_info_subject (V, T, mi);
  info.acq_pars = g.acq_pars;
  info.acq_stim = g.acq_stim;
  info.ctf_head_t = g.ctf_head_t;
  info.custom_ref_applied = g.custom_ref_applied;
  info.description = g.description;
  info.dev_ctf_t = g.dev_ctf_t;
  info.device_info = device_info;
  info.events = qel_info_events (V, T, mi);
  info.experimenter = g.experimenter;
  info.file_id = qel_info_id (V, T, qel_tag_dir (T, 0, C.FIFF_FILE_ID));
  info.gantry_angle = g.gantry_angle;
  info.helium_info = helium_info;
  info.hpi_meas = hpi_meas;
  info.hpi_results = hpi_results;
  info.hpi_subsystem = hpi_subsystem;
  info.kit_system_id = g.kit_system_id;
  info.maxshield = maxshield (T, meas);
  info.meas_id = meas_id (V, T, meas, mi, info.file_id);
  info.proc_history = qel_info_proc_history (V, T);
  info.proj_id = g.proj_id;
  info.proj_name = g.proj_name;
  info.subject_info = subject_info;
  info.utc_offset = g.utc_offset;
  info.xplotter_layout = g.xplotter_layout;
end

function id = meas_id (V, T, meas, mi, file_id)
  % As MNE-Python: the info block's parent id, its own id, the
  % measurement's id, its parent id, else the file id.
  C = qel_tag_codes ();
  % the candidates in order, each looked up only when those before fail
  cands = [mi, mi, meas, meas; C.FIFF_PARENT_BLOCK_ID, C.FIFF_BLOCK_ID, C.FIFF_BLOCK_ID, C.FIFF_PARENT_BLOCK_ID];
  id = file_id;
  for c = 1:size (cands, 2)
    t = qel_tag_dir (T, cands(1, c), cands(2, c));
    if ~isempty (t)
      id = qel_info_id (V, T, t);
      return;
    end
  end
end

function m = maxshield (T, meas)
  % Raw data only in a MaxShield (IAS) block, as read_raw_fif marks them.
  C = qel_tag_codes ();
  m = isempty (qel_tag_find_blocks (T, C.FIFFB_RAW_DATA, meas)) ...
      && isempty (qel_tag_find_blocks (T, C.FIFFB_CONTINUOUS_DATA, meas)) ...
      && ~isempty (qel_tag_find_blocks (T, C.FIFFB_IAS_RAW_DATA, meas));
end
