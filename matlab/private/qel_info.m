function [info, meas, mi] = qel_info (src, T)
%QEL_INFO  The measurement info of the first measurement of a walked file.
%
%   [info, meas, mi] = qel_info (src, T)
%
%   T is from qel_walk and qel_blocks.  meas and mi are the indices into
%   T.blocks of the measurement block and of its info block.  The fields
%   of info follow MNE-Python's names; see qel_read_info.  Each kind of
%   content has its reader: qel_channels, qel_info_meas_date,
%   qel_info_dev_head_t, qel_info_dig, qel_projs, qel_info_bads.
  C = qel_codes ();
  meas = qel_find_blocks (T, C.FIFFB_MEAS, 0);
  if isempty (meas)
    what = qel_file_kind (T);
    if isempty (what)
      error ('qel_core:noMeasurement', '%s holds no measurement block', src.name);
    end
    error ('qel_core:noMeasurement', ['%s is %s, not a recording (it holds no measurement block): ', ...
           'qel_read_raw, qel_read_info and qel_read_evoked do not read it'], ...
           src.name, what);
  end
  meas = meas(1);
  mi = qel_find_blocks (T, C.FIFFB_MEAS_INFO, meas);
  if isempty (mi)
    error ('qel_core:noMeasInfo', 'the measurement in %s has no measurement-info block', src.name);
  end
  mi = mi(1);

  first = T.blocks.start(mi);
  last = T.blocks.stop(mi);
  if last == 0
    last = numel (T.kind);
  end
  V = qel_span (src, T, first, last);

  own = qel_dir (T, mi);
  k = T.kind(own);

  nchan = qel_tag (V, T, own(k == C.FIFF_NCHAN), 'whole');
  sfreq = qel_tag (V, T, own(k == C.FIFF_SFREQ), 'number');
  if isempty (nchan) || isempty (sfreq)
    what = {'sampling frequency', 'channel count'};
    error ('qel_core:badFile', 'the measurement info of %s gives no %s', src.name, ...
           what{1 + isempty (nchan)});
  end

  [ch, rename] = qel_channels (V, T, mi, own(k == C.FIFF_CH_INFO), nchan);

  highpass = qel_tag (V, T, own(k == C.FIFF_HIGHPASS), 'number');
  lowpass = qel_tag (V, T, own(k == C.FIFF_LOWPASS), 'number');
  if isempty (highpass) || isnan (highpass)
    highpass = 0;
  end
  if isempty (lowpass) || isnan (lowpass)
    lowpass = sfreq / 2;
  end
  line_freq = qel_tag (V, T, own(k == C.FIFF_LINE_FREQ), 'number');
  meas_date = qel_info_meas_date (V, T, own(k == C.FIFF_MEAS_DATE), meas, mi);

  dev_head_t = qel_info_dev_head_t (V, T, own, mi);
  dig = qel_info_dig (V, T, mi);
  projs = qel_projs (V, T, mi, rename);
  bads = qel_info_bads (V, T, mi, rename, ch.ch_name);

  chs = qel_chs_struct (ch);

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
  info.comps = qel_info_comps (V, T, mi, rename, ch);
end
