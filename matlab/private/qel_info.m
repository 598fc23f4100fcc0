function [info, meas, mi] = qel_info (src, T, caller)
%QEL_INFO  The measurement info of the first measurement of a walked file.
%
%   [info, meas, mi] = qel_info (src, T, caller)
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
      error ('qel_core:noMeasurement', '%s: %s holds no measurement block', caller, src.name);
    end
    error ('qel_core:noMeasurement', ['%s: %s is %s, not a recording (it holds no measurement block): ', ...
           'qel_read_raw, qel_read_info and qel_read_evoked do not read it'], ...
           caller, src.name, what);
  end
  meas = meas(1);
  mi = qel_find_blocks (T, C.FIFFB_MEAS_INFO, meas);
  if isempty (mi)
    error ('qel_core:noMeasInfo', '%s: the measurement in %s has no measurement-info block', caller, src.name);
  end
  mi = mi(1);

  first = T.blocks.start(mi);
  last = T.blocks.stop(mi);
  if last == 0
    last = numel (T.kind);
  end
  [Bs, off] = qel_span (src, T, first, last);
  at = @(i) T.pos(i) - off;          % tag positions inside Bs

  own = qel_dir (T, mi);
  k = T.kind(own);

  nchan = qel_tag_scalar (Bs, at, T, own(k == C.FIFF_NCHAN), [], 'whole');
  sfreq = qel_tag_scalar (Bs, at, T, own(k == C.FIFF_SFREQ), []);
  if isempty (nchan) || isempty (sfreq)
    what = {'sampling frequency', 'channel count'};
    error ('qel_core:badFile', '%s: the measurement info of %s gives no %s', caller, src.name, ...
           what{1 + isempty (nchan)});
  end

  [ch, rename] = qel_channels (Bs, at, T, mi, own(k == C.FIFF_CH_INFO), nchan, caller, src.name);

  highpass = qel_tag_scalar (Bs, at, T, own(k == C.FIFF_HIGHPASS), []);
  lowpass = qel_tag_scalar (Bs, at, T, own(k == C.FIFF_LOWPASS), []);
  if isempty (highpass) || isnan (highpass)
    highpass = 0;
  end
  if isempty (lowpass) || isnan (lowpass)
    lowpass = sfreq / 2;
  end
  line_freq = qel_tag_scalar (Bs, at, T, own(k == C.FIFF_LINE_FREQ), []);
  meas_date = qel_info_meas_date (Bs, at, T, own(k == C.FIFF_MEAS_DATE), meas, mi, src, off);

  dev_head_t = qel_info_dev_head_t (Bs, at, T, own, mi);
  dig = qel_info_dig (Bs, at, T, mi);
  projs = qel_projs (Bs, at, T, mi, rename, caller, src.name);
  bads = qel_info_bads (Bs, at, T, mi, rename, ch.ch_name);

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
end
