function qel_info_write (W, info, data_type, reset_range)
%QEL_INFO_WRITE  The measurement-info block, in MNE-Python's tag order.
%
%   qel_info_write (W, info, data_type, reset_range): the
%   measurement's parent id (meas_id), then the block: meas_id again,
%   events, HPI results and measurements, digitized points, acquisition
%   parameters, the transforms, projectors, bad channels, the general
%   items, date, channel count, sampling frequency, filter edges, line
%   frequency, gantry angle, the sample type data_type, the custom
%   reference flag, the channel records (range 1 when reset_range),
%   subject, device, helium, HPI subsystem, compensation matrices, KIT
%   system id; after it the processing history.  Items an info has not
%   (or holds empty) are not written.  Names over 15 characters are cut in
%   the records and given whole in a channel-information block per
%   channel, as MNE-Python writes them; the bad channels, projectors and
%   compensation matrices name the cut ones.
  C = qel_tag_codes ();
  % info comes checked (qel_info_check), its names in Latin-1.
  % An info cut to some channels keeps what pick_info keeps of the rest
  % (compensation matrices, custom reference), as Raw.save picks it.
  info = qel_info_pick (info, 1:numel (info.chs));
  short = qel_info_short_names (info.ch_names);
  renamed = ~isequal (short, info.ch_names);
  if renamed
    info.bads = rename (info.bads, info.ch_names, short);
    for k = 1:numel (info.projs)
      info.projs(k).col_names = rename (info.projs(k).col_names, info.ch_names, short);
    end
  end
  has = @(f) isfield (info, f) && ~isempty (info.(f));
  % The measurement's parent id comes first, before its info block.
  if has ('meas_id')
    qel_out_id (W, C.FIFF_PARENT_BLOCK_ID, info.meas_id);
  end
  block (W, C.FIFFB_MEAS_INFO, 'start');
  if has ('meas_id')
    qel_out_id (W, C.FIFF_PARENT_BLOCK_ID, info.meas_id);
  end
  if has ('events')
    for e = reshape (info.events, 1, [])
      ev = e{1};
      block (W, C.FIFFB_EVENTS, 'start');
      ints (W, C.FIFF_EVENT_CHANNELS, field (ev, 'channels'));
      ints (W, C.FIFF_EVENT_LIST, field (ev, 'list'));
      block (W, C.FIFFB_EVENTS, 'end');
    end
  end
  if has ('hpi_results')
    for h = reshape (info.hpi_results, 1, [])
      out_hpi_result (W, h{1});
    end
  end
  if has ('hpi_meas')
    for h = reshape (info.hpi_meas, 1, [])
      out_hpi_meas (W, h{1});
    end
  end
  if ~isempty (info.dig)
    block (W, C.FIFFB_ISOTRAK, 'start');
    dig_points (W, info.dig);
    block (W, C.FIFFB_ISOTRAK, 'end');
  end
  if has ('acq_pars') || has ('acq_stim')
    block (W, C.FIFFB_DACQ_PARS, 'start');
    qel_out_string (W, C.FIFF_DACQ_PARS, field (info, 'acq_pars'));
    qel_out_string (W, C.FIFF_DACQ_STIM, field (info, 'acq_stim'));
    block (W, C.FIFFB_DACQ_PARS, 'end');
  end
  if ~isempty (info.dev_head_t)
    qel_out_trans (W, C.FIFFV_COORD_DEVICE, C.FIFFV_COORD_HEAD, info.dev_head_t);
  end
  if has ('ctf_head_t')
    qel_out_trans (W, info.ctf_head_t);
  end
  if has ('dev_ctf_t')
    qel_out_trans (W, info.dev_ctf_t);
  end
  if ~isempty (info.projs)
    out_projs (W, info.projs);
  end
  if ~isempty (info.bads)
    block (W, C.FIFFB_MNE_BAD_CHANNELS, 'start');
    qel_out_string (W, C.FIFF_MNE_CH_NAME_LIST, strjoin (reshape (info.bads, 1, []), ':'));
    block (W, C.FIFFB_MNE_BAD_CHANNELS, 'end');
  end
  qel_out_string (W, C.FIFF_EXPERIMENTER, field (info, 'experimenter'));
  qel_out_string (W, C.FIFF_DESCRIPTION, field (info, 'description'));
  ints (W, C.FIFF_PROJ_ID, field (info, 'proj_id'));
  qel_out_string (W, C.FIFF_PROJ_NAME, field (info, 'proj_name'));
  if ~isempty (info.meas_date)
    qel_out_tag (W, C.FIFF_MEAS_DATE, C.FIFFT_INT, info.meas_date(1:2), 'int32', 4);
  end
  qel_out_string (W, C.FIFF_UTC_OFFSET, field (info, 'utc_offset'));
  qel_out_tag (W, C.FIFF_NCHAN, C.FIFFT_INT, info.nchan, 'int32', 4);
  qel_out_tag (W, C.FIFF_SFREQ, C.FIFFT_FLOAT, info.sfreq, 'float32', 4);
  qel_out_tag (W, C.FIFF_LOWPASS, C.FIFFT_FLOAT, info.lowpass, 'float32', 4);
  qel_out_tag (W, C.FIFF_HIGHPASS, C.FIFFT_FLOAT, info.highpass, 'float32', 4);
  floats (W, C.FIFF_LINE_FREQ, info.line_freq);
  floats (W, C.FIFF_GANTRY_ANGLE, field (info, 'gantry_angle'));
  if ~isempty (data_type)                  % none in an evoked file
    qel_out_tag (W, C.FIFF_DATA_PACK, C.FIFFT_INT, data_type, 'int32', 4);
  end
  if has ('custom_ref_applied') && info.custom_ref_applied ~= 0
    ints (W, C.FIFF_MNE_CUSTOM_REF, info.custom_ref_applied);
  end
  qel_out_string (W, C.FIFF_XPLOTTER_LAYOUT, field (info, 'xplotter_layout'));
  chs = info.chs;
  if reset_range
    [chs.range] = deal (1);
  end
  qel_info_write_chs (W, chs, short);
  if renamed
    out_ch_blocks (W, chs);
  end
  if has ('subject_info')
    out_subject (W, info.subject_info);
  end
  if has ('device_info')
    di = info.device_info;
    block (W, C.FIFFB_DEVICE, 'start');
    qel_out_string (W, C.FIFF_DEVICE_TYPE, field (di, 'type'));
    qel_out_string (W, C.FIFF_DEVICE_MODEL, field (di, 'model'));
    qel_out_string (W, C.FIFF_DEVICE_SERIAL, field (di, 'serial'));
    qel_out_string (W, C.FIFF_DEVICE_SITE, field (di, 'site'));
    block (W, C.FIFFB_DEVICE, 'end');
  end
  if has ('helium_info')
    hi = info.helium_info;
    block (W, C.FIFFB_HELIUM, 'start');
    floats (W, C.FIFF_HE_LEVEL_RAW, field (hi, 'he_level_raw'));
    floats (W, C.FIFF_HELIUM_LEVEL, field (hi, 'helium_level'));
    qel_out_string (W, C.FIFF_ORIG_FILE_GUID, field (hi, 'orig_file_guid'));
    ints (W, C.FIFF_MEAS_DATE, field (hi, 'meas_date'));
    block (W, C.FIFFB_HELIUM, 'end');
  end
  if has ('hpi_subsystem')
    hs = info.hpi_subsystem;
    block (W, C.FIFFB_HPI_SUBSYSTEM, 'start');
    ints (W, C.FIFF_HPI_NCOIL, field (hs, 'ncoil'));
    qel_out_string (W, C.FIFF_EVENT_CHANNEL, field (hs, 'event_channel'));
    for c = reshape (field (hs, 'hpi_coils'), 1, [])
      block (W, C.FIFFB_HPI_COIL, 'start');
      ints (W, C.FIFF_EVENT_BITS, field (c{1}, 'event_bits'));
      block (W, C.FIFFB_HPI_COIL, 'end');
    end
    block (W, C.FIFFB_HPI_SUBSYSTEM, 'end');
  end
  if has ('comps')
    out_comps (W, info.comps, info.ch_names, short);
  end
  ints (W, C.FIFF_MNE_KIT_SYSTEM_ID, field (info, 'kit_system_id'));
  block (W, C.FIFFB_MEAS_INFO, 'end');
  if has ('proc_history')
    out_proc_history (W, info.proc_history);
  end
end

function v = field (s, f)
  % A field of a struct, [] when it has none.
  v = [];
  if isstruct (s) && isfield (s, f)
    v = s.(f);
  end
end

function block (W, kind, what)
  C = qel_tag_codes ();
  if strcmp (what, 'start')
    qel_out_tag (W, C.FIFF_BLOCK_START, C.FIFFT_INT, kind, 'int32', 4);
  else
    qel_out_tag (W, C.FIFF_BLOCK_END, C.FIFFT_INT, kind, 'int32', 4);
  end
end

function ints (W, kind, v)
  % An int tag of every value of v, none for [] (an item not there).
  C = qel_tag_codes ();
  if ~isempty (v)
    v = double (v(:));
    bad = find (~isfinite (v) | v ~= fix (v) | abs (v + 0.5) > 2 ^ 31, 1);
    if ~isempty (bad)
      error ('qel_core:badArgument', 'the info''s value %g for tag kind %d is not a whole int32 number', ...
             v(bad), kind);
    end
    qel_out_tag (W, kind, C.FIFFT_INT, v, 'int32', 4);
  end
end

function floats (W, kind, v)
  C = qel_tag_codes ();
  if ~isempty (v)
    qel_out_tag (W, kind, C.FIFFT_FLOAT, double (v(:)), 'float32', 4);
  end
end

function float_matrix (W, kind, M, type, prec)
  % A dense matrix: the rows one after another, then the dimensions
  % (last first) and their count.
  C = qel_tag_codes ();
  if nargin < 4
    type = C.FIFFT_FLOAT;
    prec = 'float32';
  end
  n = numel (M);
  count = fwrite (W.fid, [kind; C.FIFFT_MATRIX + type; 4 * n + 12; 0], 'int32');
  count = count + fwrite (W.fid, double (M).', prec);
  count = count + fwrite (W.fid, [size(M, 2); size(M, 1); 2], 'int32');
  if count ~= 7 + n
    error ('qel_core:writeFailed', 'cannot write %s: the disk may be full', W.target);
  end
end

function sparse_matrix (W, kind, S)
  % Compressed by columns, as MNE-Python keeps the decoupler; its size
  % counts a pointer per row plus one, as MNE-Python's does.
  C = qel_tag_codes ();
  [r, c, x] = find (S);
  [nrow, ncol] = size (S);
  ptr = [0; cumsum(full (sum (S ~= 0, 1)))'];
  nnz = numel (x);
  count = fwrite (W.fid, [kind; C.FIFFT_FLOAT + C.MATRIX_CCS * C.FIFFT_MATRIX_CODE; ...
                          8 * nnz + 4 * (nrow + 1) + 16; 0], 'int32');
  count = count + fwrite (W.fid, x, 'float32');
  count = count + fwrite (W.fid, [r - 1; ptr; nnz; nrow; ncol; 2], 'int32');
  if count ~= 4 + 2 * nnz + ncol + 1 + 4
    error ('qel_core:writeFailed', 'cannot write %s: the disk may be full', W.target);
  end
end

function dig_points (W, dig)
  C = qel_tag_codes ();
  for d = reshape (dig, 1, [])
    count = fwrite (W.fid, [C.FIFF_DIG_POINT; C.FIFFT_DIG_POINT_STRUCT; 20; 0; d.kind; d.ident], 'int32');
    count = count + fwrite (W.fid, d.r(1:3), 'float32');
    if count ~= 9
      error ('qel_core:writeFailed', 'cannot write %s: the disk may be full', W.target);
    end
  end
end

function out_hpi_result (W, h)
  C = qel_tag_codes ();
  block (W, C.FIFFB_HPI_RESULT, 'start');
  if isfield (h, 'dig_points')
    dig_points (W, h.dig_points);
  end
  ints (W, C.FIFF_HPI_DIGITIZATION_ORDER, field (h, 'order'));
  ints (W, C.FIFF_HPI_COILS_USED, field (h, 'used'));
  if isfield (h, 'moments')
    float_matrix (W, C.FIFF_HPI_COIL_MOMENTS, h.moments);
  end
  floats (W, C.FIFF_HPI_FIT_GOODNESS, field (h, 'goodness'));
  floats (W, C.FIFF_HPI_FIT_GOOD_LIMIT, field (h, 'good_limit'));
  floats (W, C.FIFF_HPI_FIT_DIST_LIMIT, field (h, 'dist_limit'));
  ints (W, C.FIFF_HPI_FIT_ACCEPT, field (h, 'accept'));
  if isfield (h, 'coord_trans')
    qel_out_trans (W, h.coord_trans);
  end
  block (W, C.FIFFB_HPI_RESULT, 'end');
end

function out_hpi_meas (W, h)
  C = qel_tag_codes ();
  block (W, C.FIFFB_HPI_MEAS, 'start');
  qel_out_string (W, C.FIFF_CREATOR, field (h, 'creator'));
  floats (W, C.FIFF_SFREQ, field (h, 'sfreq'));
  ints (W, C.FIFF_NCHAN, field (h, 'nchan'));
  ints (W, C.FIFF_NAVE, field (h, 'nave'));
  ints (W, C.FIFF_HPI_NCOIL, field (h, 'ncoil'));
  ints (W, C.FIFF_FIRST_SAMPLE, field (h, 'first_samp'));
  ints (W, C.FIFF_LAST_SAMPLE, field (h, 'last_samp'));
  for c = reshape (field (h, 'hpi_coils'), 1, [])
    k = c{1};
    block (W, C.FIFFB_HPI_COIL, 'start');
    ints (W, C.FIFF_HPI_COIL_NO, field (k, 'number'));
    if ~isempty (field (k, 'epoch'))
      float_matrix (W, C.FIFF_EPOCH, k.epoch);
    end
    floats (W, C.FIFF_HPI_SLOPES, field (k, 'slopes'));
    floats (W, C.FIFF_HPI_CORR_COEFF, field (k, 'corr_coeff'));
    floats (W, C.FIFF_HPI_COIL_FREQ, field (k, 'coil_freq'));
    block (W, C.FIFFB_HPI_COIL, 'end');
  end
  block (W, C.FIFFB_HPI_MEAS, 'end');
end

function out_subject (W, si)
  C = qel_tag_codes ();
  block (W, C.FIFFB_SUBJECT, 'start');
  ints (W, C.FIFF_SUBJ_ID, field (si, 'id'));
  qel_out_string (W, C.FIFF_SUBJ_HIS_ID, field (si, 'his_id'));
  qel_out_string (W, C.FIFF_SUBJ_LAST_NAME, field (si, 'last_name'));
  qel_out_string (W, C.FIFF_SUBJ_FIRST_NAME, field (si, 'first_name'));
  qel_out_string (W, C.FIFF_SUBJ_MIDDLE_NAME, field (si, 'middle_name'));
  b = field (si, 'birthday');
  if ~isempty (b)
    qel_out_tag (W, C.FIFF_SUBJ_BIRTH_DAY, C.FIFFT_JULIAN, datenum (b(1), b(2), b(3)) + C.JULIAN_DATENUM, ...
                 'int32', 4);
  end
  ints (W, C.FIFF_SUBJ_SEX, field (si, 'sex'));
  ints (W, C.FIFF_SUBJ_HAND, field (si, 'hand'));
  floats (W, C.FIFF_SUBJ_WEIGHT, field (si, 'weight'));
  floats (W, C.FIFF_SUBJ_HEIGHT, field (si, 'height'));
  block (W, C.FIFFB_SUBJECT, 'end');
end

function out_comps (W, comps, long, short)
  % Matrices kept uncalibrated are stored as read: the calibration undone
  % in numpy's order, (1 / row x matrix) x 1 / column.
  C = qel_tag_codes ();
  block (W, C.FIFFB_MNE_CTF_COMP, 'start');
  for c = reshape (comps, 1, [])
    block (W, C.FIFFB_MNE_CTF_COMP_DATA, 'start');
    ints (W, C.FIFF_MNE_CTF_COMP_KIND, c.ctfkind);
    if c.save_calibrated
      ints (W, C.FIFF_MNE_CTF_COMP_CALIBRATED, 1);
    end
    m = c.data;
    x = m.data;
    if ~c.save_calibrated
      x = bsxfun (@times, bsxfun (@times, 1 ./ c.rowcals(:), x), 1 ./ reshape (c.colcals, 1, []));
    end
    block (W, C.FIFFB_MNE_NAMED_MATRIX, 'start');
    ints (W, C.FIFF_MNE_NROW, m.nrow);
    ints (W, C.FIFF_MNE_NCOL, m.ncol);
    if ~isempty (m.row_names)
      qel_out_string (W, C.FIFF_MNE_ROW_NAMES, strjoin (rename (reshape (m.row_names, 1, []), long, short), ':'));
    end
    if ~isempty (m.col_names)
      qel_out_string (W, C.FIFF_MNE_COL_NAMES, strjoin (rename (reshape (m.col_names, 1, []), long, short), ':'));
    end
    float_matrix (W, C.FIFF_MNE_CTF_COMP_DATA, x);
    block (W, C.FIFFB_MNE_NAMED_MATRIX, 'end');
    block (W, C.FIFFB_MNE_CTF_COMP_DATA, 'end');
  end
  block (W, C.FIFFB_MNE_CTF_COMP, 'end');
end

function out_proc_history (W, ph)
  C = qel_tag_codes ();
  block (W, C.FIFFB_PROCESSING_HISTORY, 'start');
  for p = reshape (ph, 1, [])
    r = p{1};
    block (W, C.FIFFB_PROCESSING_RECORD, 'start');
    ids = {'parent_file_id', C.FIFF_PARENT_FILE_ID; 'block_id', C.FIFF_BLOCK_ID; ...
           'parent_block_id', C.FIFF_PARENT_BLOCK_ID};
    for k = 1:size (ids, 1)
      if isfield (r, ids{k, 1})
        qel_out_id (W, ids{k, 2}, r.(ids{k, 1}));
      end
    end
    ints (W, C.FIFF_MEAS_DATE, field (r, 'date'));
    qel_out_string (W, C.FIFF_EXPERIMENTER, field (r, 'experimenter'));
    qel_out_string (W, C.FIFF_CREATOR, field (r, 'creator'));
    mx = field (r, 'max_info');
    s = field (mx, 'sss_info');
    if ~isempty (s) && ~isempty (fieldnames (s))
      block (W, C.FIFFB_SSS_INFO, 'start');
      ints (W, C.FIFF_SSS_JOB, field (s, 'job'));
      ints (W, C.FIFF_SSS_FRAME, field (s, 'frame'));
      floats (W, C.FIFF_SSS_ORIGIN, field (s, 'origin'));
      ints (W, C.FIFF_SSS_ORD_IN, field (s, 'in_order'));
      ints (W, C.FIFF_SSS_ORD_OUT, field (s, 'out_order'));
      ints (W, C.FIFF_SSS_NMAG, field (s, 'nchan'));
      ints (W, C.FIFF_SSS_COMPONENTS, field (s, 'components'));
      ints (W, C.FIFF_SSS_NFREE, field (s, 'nfree'));
      floats (W, C.FIFF_HPI_FIT_GOOD_LIMIT, field (s, 'hpi_g_limit'));
      floats (W, C.FIFF_HPI_FIT_DIST_LIMIT, field (s, 'hpi_dist_limit'));
      block (W, C.FIFFB_SSS_INFO, 'end');
    end
    s = field (mx, 'max_st');
    if ~isempty (s) && ~isempty (fieldnames (s))
      block (W, C.FIFFB_SSS_ST_INFO, 'start');
      ints (W, C.FIFF_SSS_JOB, field (s, 'job'));
      floats (W, C.FIFF_SSS_ST_CORR, field (s, 'subspcorr'));
      floats (W, C.FIFF_SSS_ST_LENGTH, field (s, 'buflen'));
      block (W, C.FIFFB_SSS_ST_INFO, 'end');
    end
    s = field (mx, 'sss_ctc');
    if ~isempty (s) && ~isempty (fieldnames (s))
      block (W, C.FIFFB_CHANNEL_DECOUPLER, 'start');
      if isfield (s, 'block_id')
        qel_out_id (W, C.FIFF_BLOCK_ID, s.block_id);
      end
      ints (W, C.FIFF_MEAS_DATE, field (s, 'date'));
      qel_out_string (W, C.FIFF_CREATOR, field (s, 'creator'));
      if isfield (s, 'decoupler')
        sparse_matrix (W, C.FIFF_DECOUPLER_MATRIX, s.decoupler);
      end
      if isfield (s, 'proj_items_chs')
        qel_out_string (W, C.FIFF_PROJ_ITEM_CH_NAME_LIST, strjoin (reshape (s.proj_items_chs, 1, []), ':'));
      end
      block (W, C.FIFFB_CHANNEL_DECOUPLER, 'end');
    end
    s = field (mx, 'sss_cal');
    if ~isempty (s) && ~isempty (fieldnames (s))
      block (W, C.FIFFB_SSS_CAL, 'start');
      if isfield (s, 'cal_chans')
        float_matrix (W, C.FIFF_SSS_CAL_CHANS, s.cal_chans, C.FIFFT_INT, 'int32');
      end
      if isfield (s, 'cal_corrs')
        float_matrix (W, C.FIFF_SSS_CAL_CORRS, s.cal_corrs);
      end
      block (W, C.FIFFB_SSS_CAL, 'end');
    end
    if isfield (r, 'ias')
      for k = 1:numel (r.ias)
        block (W, C.FIFFB_IAS, 'start');
        block (W, C.FIFFB_IAS, 'end');
      end
    end
    block (W, C.FIFFB_PROCESSING_RECORD, 'end');
  end
  block (W, C.FIFFB_PROCESSING_HISTORY, 'end');
end

function out_projs (W, projs)
  C = qel_tag_codes ();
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
  % among them.
  C = qel_tag_codes ();
  for k = 1:numel (chs)
    c = chs(k);
    if isfield (c, 'coord_frame')
      frame = c.coord_frame;
    else
      frame = qel_info_ch_frame (c.kind);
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
