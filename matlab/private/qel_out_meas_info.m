function qel_out_meas_info (W, info, data_type, reset_range)
%QEL_OUT_MEAS_INFO  The measurement-info block, in MNE-Python's tag order.
%
%   qel_out_meas_info (W, info, data_type, reset_range): what an info of
%   qel_create_info or qel_read_info holds: digitized points, dev_head_t,
%   projectors, bad channels, date, channel count, sampling frequency,
%   filter edges, line frequency, the sample type data_type, the channel
%   records (range 1 when reset_range).  Names over 15 characters are cut
%   in the records,
%   and given whole in a channel-information block per channel, as
%   MNE-Python writes them; the bad channels and projectors name the cut
%   ones.
  C = qel_codes ();
  short = qel_out_short_names (info.ch_names);
  renamed = ~isequal (short, info.ch_names);
  if renamed
    info.bads = rename (info.bads, info.ch_names, short);
    for k = 1:numel (info.projs)
      info.projs(k).col_names = rename (info.projs(k).col_names, info.ch_names, short);
    end
  end
  qel_out_tag (W, C.FIFF_BLOCK_START, C.FIFFT_INT, C.FIFFB_MEAS_INFO, 'int32', 4);
  if ~isempty (info.dig)
    qel_out_tag (W, C.FIFF_BLOCK_START, C.FIFFT_INT, C.FIFFB_ISOTRAK, 'int32', 4);
    for d = reshape (info.dig, 1, [])
      count = fwrite (W.fid, [C.FIFF_DIG_POINT; C.FIFFT_DIG_POINT_STRUCT; 20; 0; d.kind; d.ident], 'int32');
      count = count + fwrite (W.fid, d.r(1:3), 'float32');
      if count ~= 9
        error ('qel_core:writeFailed', 'cannot write %s: the disk may be full', W.target);
      end
    end
    qel_out_tag (W, C.FIFF_BLOCK_END, C.FIFFT_INT, C.FIFFB_ISOTRAK, 'int32', 4);
  end
  if ~isempty (info.dev_head_t)
    qel_out_trans (W, C.FIFFV_COORD_DEVICE, C.FIFFV_COORD_HEAD, info.dev_head_t);
  end
  if ~isempty (info.projs)
    out_projs (W, info.projs);
  end
  if ~isempty (info.bads)
    qel_out_tag (W, C.FIFF_BLOCK_START, C.FIFFT_INT, C.FIFFB_MNE_BAD_CHANNELS, 'int32', 4);
    qel_out_string (W, C.FIFF_MNE_CH_NAME_LIST, strjoin (reshape (info.bads, 1, []), ':'));
    qel_out_tag (W, C.FIFF_BLOCK_END, C.FIFFT_INT, C.FIFFB_MNE_BAD_CHANNELS, 'int32', 4);
  end
  if ~isempty (info.meas_date)
    qel_out_tag (W, C.FIFF_MEAS_DATE, C.FIFFT_INT, info.meas_date(1:2), 'int32', 4);
  end
  qel_out_tag (W, C.FIFF_NCHAN, C.FIFFT_INT, info.nchan, 'int32', 4);
  qel_out_tag (W, C.FIFF_SFREQ, C.FIFFT_FLOAT, info.sfreq, 'float32', 4);
  qel_out_tag (W, C.FIFF_LOWPASS, C.FIFFT_FLOAT, info.lowpass, 'float32', 4);
  qel_out_tag (W, C.FIFF_HIGHPASS, C.FIFFT_FLOAT, info.highpass, 'float32', 4);
  if ~isempty (info.line_freq)
    qel_out_tag (W, C.FIFF_LINE_FREQ, C.FIFFT_FLOAT, info.line_freq, 'float32', 4);
  end
  if ~isempty (data_type)                  % none in an evoked file
    qel_out_tag (W, C.FIFF_DATA_PACK, C.FIFFT_INT, data_type, 'int32', 4);
  end
  chs = info.chs;
  if reset_range
    [chs.range] = deal (1);
  end
  qel_out_ch_info (W, chs, short);
  if renamed
    out_ch_blocks (W, chs);
  end
  qel_out_tag (W, C.FIFF_BLOCK_END, C.FIFFT_INT, C.FIFFB_MEAS_INFO, 'int32', 4);
end

function out_projs (W, projs)
  C = qel_codes ();
  qel_out_tag (W, C.FIFF_BLOCK_START, C.FIFFT_INT, C.FIFFB_PROJ, 'int32', 4);
  for p = reshape (projs, 1, [])
    qel_out_tag (W, C.FIFF_BLOCK_START, C.FIFFT_INT, C.FIFFB_PROJ_ITEM, 'int32', 4);
    qel_out_tag (W, C.FIFF_NCHAN, C.FIFFT_INT, numel (p.col_names), 'int32', 4);
    qel_out_string (W, C.FIFF_PROJ_ITEM_CH_NAME_LIST, strjoin (reshape (p.col_names, 1, []), ':'));
    qel_out_string (W, C.FIFF_NAME, p.desc);
    qel_out_tag (W, C.FIFF_PROJ_ITEM_KIND, C.FIFFT_INT, p.kind, 'int32', 4);
    if p.kind == C.FIFFV_PROJ_ITEM_FIELD
      qel_out_tag (W, C.FIFF_PROJ_ITEM_TIME, C.FIFFT_FLOAT, 0, 'float32', 4);
    end
    qel_out_tag (W, C.FIFF_PROJ_ITEM_NVEC, C.FIFFT_INT, size (p.data, 1), 'int32', 4);
    qel_out_tag (W, C.FIFF_MNE_PROJ_ITEM_ACTIVE, C.FIFFT_INT, double (logical (p.active)), 'int32', 4);
    % A float matrix: the rows one after another, then the dimensions
    % (columns, rows) and their count.
    count = fwrite (W.fid, [C.FIFF_PROJ_ITEM_VECTORS; C.FIFFT_MATRIX + C.FIFFT_FLOAT; 4 * numel(p.data) + 12; 0], 'int32');
    count = count + fwrite (W.fid, p.data.', 'float32');
    count = count + fwrite (W.fid, [size(p.data, 2); size(p.data, 1); 2], 'int32');
    if count ~= 7 + numel (p.data)
      error ('qel_core:writeFailed', 'cannot write %s: the disk may be full', W.target);
    end
    qel_out_tag (W, C.FIFF_BLOCK_END, C.FIFFT_INT, C.FIFFB_PROJ_ITEM, 'int32', 4);
  end
  qel_out_tag (W, C.FIFF_BLOCK_END, C.FIFFT_INT, C.FIFFB_PROJ, 'int32', 4);
end

function names = rename (names, from, to)
  [hit, at] = ismember (names, from);
  names(hit) = to(at(hit));
end

function out_ch_blocks (W, chs)
  % Every field of each channel, its whole name and its coordinate frame
  % (by its kind, as MNE-Python gives it) among them.
  C = qel_codes ();
  device = [C.FIFFV_MEG_CH, C.FIFFV_REF_MEG_CH];
  head = [C.FIFFV_EEG_CH, C.FIFFV_ECOG_CH, C.FIFFV_SEEG_CH, C.FIFFV_DBS_CH, C.FIFFV_FNIRS_CH];
  for k = 1:numel (chs)
    c = chs(k);
    frame = C.FIFFV_COORD_UNKNOWN;
    if any (c.kind == device)
      frame = C.FIFFV_COORD_DEVICE;
    elseif any (c.kind == head)
      frame = C.FIFFV_COORD_HEAD;
    end
    qel_out_tag (W, C.FIFF_BLOCK_START, C.FIFFT_INT, C.FIFFB_CH_INFO, 'int32', 4);
    qel_out_tag (W, C.FIFF_CH_SCAN_NO, C.FIFFT_INT, k, 'int32', 4);
    qel_out_tag (W, C.FIFF_CH_LOGICAL_NO, C.FIFFT_INT, c.logno, 'int32', 4);
    qel_out_tag (W, C.FIFF_CH_KIND, C.FIFFT_INT, c.kind, 'int32', 4);
    qel_out_tag (W, C.FIFF_CH_RANGE, C.FIFFT_FLOAT, c.range, 'float32', 4);
    qel_out_tag (W, C.FIFF_CH_CAL, C.FIFFT_FLOAT, c.cal, 'float32', 4);
    qel_out_tag (W, C.FIFF_CH_COIL_TYPE, C.FIFFT_INT, c.coil_type, 'int32', 4);
    qel_out_tag (W, C.FIFF_CH_LOC, C.FIFFT_FLOAT, c.loc, 'float32', 4);
    qel_out_tag (W, C.FIFF_CH_UNIT, C.FIFFT_INT, c.unit, 'int32', 4);
    qel_out_tag (W, C.FIFF_CH_UNIT_MUL, C.FIFFT_INT, c.unit_mul, 'int32', 4);
    qel_out_string (W, C.FIFF_CH_DACQ_NAME, c.ch_name);
    qel_out_tag (W, C.FIFF_CH_COORD_FRAME, C.FIFFT_INT, frame, 'int32', 4);
    qel_out_tag (W, C.FIFF_BLOCK_END, C.FIFFT_INT, C.FIFFB_CH_INFO, 'int32', 4);
  end
end
