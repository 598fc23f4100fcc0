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
    for k = 1:numel (field (info, 'comps'))
      for f = {'row_names', 'col_names'}
        v = info.comps(k).data.(f{1});
        if ~isempty (v)
          info.comps(k).data.(f{1}) = rename (reshape (v, 1, []), info.ch_names, short);
        end
      end
    end
  end
  has = @(f) isfield (info, f) && ~isempty (info.(f));
  % The measurement's parent id comes first, before its info block.
  if has ('meas_id')
    qel_out_id (W, C.FIFF_PARENT_BLOCK_ID, info.meas_id);
  end
  qel_out_block (W, C.FIFFB_MEAS_INFO, 'start');
  if has ('meas_id')
    qel_out_id (W, C.FIFF_PARENT_BLOCK_ID, info.meas_id);
  end
  if has ('events')
    for e = reshape (info.events, 1, [])
      ev = e{1};
      qel_out_block (W, C.FIFFB_EVENTS, 'start');
      ints (W, C.FIFF_EVENT_CHANNELS, field (ev, 'channels'));
      ints (W, C.FIFF_EVENT_LIST, field (ev, 'list'));
      qel_out_block (W, C.FIFFB_EVENTS, 'end');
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
    qel_out_block (W, C.FIFFB_ISOTRAK, 'start');
    qel_out_dig (W, info.dig);
    qel_out_block (W, C.FIFFB_ISOTRAK, 'end');
  end
  if has ('acq_pars') || has ('acq_stim')
    qel_out_block (W, C.FIFFB_DACQ_PARS, 'start');
    qel_out_string (W, C.FIFF_DACQ_PARS, field (info, 'acq_pars'));
    qel_out_string (W, C.FIFF_DACQ_STIM, field (info, 'acq_stim'));
    qel_out_block (W, C.FIFFB_DACQ_PARS, 'end');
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
  qel_proj_write (W, info.projs);
  if ~isempty (info.bads)
    qel_out_block (W, C.FIFFB_MNE_BAD_CHANNELS, 'start');
    qel_out_string (W, C.FIFF_MNE_CH_NAME_LIST, strjoin (reshape (info.bads, 1, []), ':'));
    qel_out_block (W, C.FIFFB_MNE_BAD_CHANNELS, 'end');
  end
  items (W, info, {'experimenter', C.FIFF_EXPERIMENTER, 's'; 'description', C.FIFF_DESCRIPTION, 's'; ...
                   'proj_id', C.FIFF_PROJ_ID, 'i'; 'proj_name', C.FIFF_PROJ_NAME, 's'});
  if ~isempty (info.meas_date)
    qel_out_int (W, C.FIFF_MEAS_DATE, info.meas_date(1:2));
  end
  qel_out_string (W, C.FIFF_UTC_OFFSET, field (info, 'utc_offset'));
  qel_out_int (W, C.FIFF_NCHAN, info.nchan);
  qel_out_float (W, C.FIFF_SFREQ, info.sfreq);
  qel_out_float (W, C.FIFF_LOWPASS, info.lowpass);
  qel_out_float (W, C.FIFF_HIGHPASS, info.highpass);
  qel_out_float (W, C.FIFF_LINE_FREQ, info.line_freq);
  qel_out_float (W, C.FIFF_GANTRY_ANGLE, field (info, 'gantry_angle'));
  if ~isempty (data_type)                  % none in an evoked file
    qel_out_int (W, C.FIFF_DATA_PACK, data_type);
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
    items (W, info.device_info, {'type', C.FIFF_DEVICE_TYPE, 's'; 'model', C.FIFF_DEVICE_MODEL, 's'; ...
                                 'serial', C.FIFF_DEVICE_SERIAL, 's'; 'site', C.FIFF_DEVICE_SITE, 's'}, C.FIFFB_DEVICE);
  end
  if has ('helium_info')
    items (W, info.helium_info, {'he_level_raw', C.FIFF_HE_LEVEL_RAW, 'f'; 'helium_level', C.FIFF_HELIUM_LEVEL, 'f'; ...
                                 'orig_file_guid', C.FIFF_ORIG_FILE_GUID, 's'; 'meas_date', C.FIFF_MEAS_DATE, 'i'}, ...
           C.FIFFB_HELIUM);
  end
  if has ('hpi_subsystem')
    hs = info.hpi_subsystem;
    qel_out_block (W, C.FIFFB_HPI_SUBSYSTEM, 'start');
    items (W, hs, {'ncoil', C.FIFF_HPI_NCOIL, 'i'; 'event_channel', C.FIFF_EVENT_CHANNEL, 's'});
    for c = reshape (field (hs, 'hpi_coils'), 1, [])
      items (W, c{1}, {'event_bits', C.FIFF_EVENT_BITS, 'i'}, C.FIFFB_HPI_COIL);
    end
    qel_out_block (W, C.FIFFB_HPI_SUBSYSTEM, 'end');
  end
  if has ('comps')
    qel_comp_write (W, info.comps);
  end
  ints (W, C.FIFF_MNE_KIT_SYSTEM_ID, field (info, 'kit_system_id'));
  qel_out_block (W, C.FIFFB_MEAS_INFO, 'end');
  if has ('proc_history')
    out_proc_history (W, info.proc_history);
  end
end

function ints (W, kind, v)
  % Whole int32 numbers, as the info's check has not seen every item.
  qel_out_int (W, kind, v, 'the info''s value');
end

function items (W, s, table, block)
  % The items of s a table names, in its order: rows of field, tag kind
  % and 's' (text), 'i' (whole int32 numbers) or 'f' (float); none for a
  % field s has not or holds empty.  Inside a block of kind block if given.
  if nargin > 3
    qel_out_block (W, block, 'start');
  end
  for k = 1:size (table, 1)
    v = field (s, table{k, 1});
    if strcmp (table{k, 3}, 's')
      qel_out_string (W, table{k, 2}, v);
    elseif strcmp (table{k, 3}, 'i')
      ints (W, table{k, 2}, v);
    else
      qel_out_float (W, table{k, 2}, v);
    end
  end
  if nargin > 3
    qel_out_block (W, block, 'end');
  end
end

function v = field (s, f)
  % A field of a struct, [] when it has none.
  v = [];
  if isstruct (s) && isfield (s, f)
    v = s.(f);
  end
end

function out_hpi_result (W, h)
  C = qel_tag_codes ();
  qel_out_block (W, C.FIFFB_HPI_RESULT, 'start');
  if isfield (h, 'dig_points')
    qel_out_dig (W, h.dig_points);
  end
  items (W, h, {'order', C.FIFF_HPI_DIGITIZATION_ORDER, 'i'; 'used', C.FIFF_HPI_COILS_USED, 'i'});
  if isfield (h, 'moments')
    qel_out_matrix (W, C.FIFF_HPI_COIL_MOMENTS, C.FIFFT_FLOAT, h.moments);
  end
  items (W, h, {'goodness', C.FIFF_HPI_FIT_GOODNESS, 'f'; 'good_limit', C.FIFF_HPI_FIT_GOOD_LIMIT, 'f'; ...
                'dist_limit', C.FIFF_HPI_FIT_DIST_LIMIT, 'f'; 'accept', C.FIFF_HPI_FIT_ACCEPT, 'i'});
  if isfield (h, 'coord_trans')
    qel_out_trans (W, h.coord_trans);
  end
  qel_out_block (W, C.FIFFB_HPI_RESULT, 'end');
end

function out_hpi_meas (W, h)
  C = qel_tag_codes ();
  qel_out_block (W, C.FIFFB_HPI_MEAS, 'start');
  items (W, h, {'creator', C.FIFF_CREATOR, 's'; 'sfreq', C.FIFF_SFREQ, 'f'; 'nchan', C.FIFF_NCHAN, 'i'; ...
                'nave', C.FIFF_NAVE, 'i'; 'ncoil', C.FIFF_HPI_NCOIL, 'i'; 'first_samp', C.FIFF_FIRST_SAMPLE, 'i'; ...
                'last_samp', C.FIFF_LAST_SAMPLE, 'i'});
  for c = reshape (field (h, 'hpi_coils'), 1, [])
    k = c{1};
    qel_out_block (W, C.FIFFB_HPI_COIL, 'start');
    ints (W, C.FIFF_HPI_COIL_NO, field (k, 'number'));
    if ~isempty (field (k, 'epoch'))
      qel_out_matrix (W, C.FIFF_EPOCH, C.FIFFT_FLOAT, k.epoch);
    end
    items (W, k, {'slopes', C.FIFF_HPI_SLOPES, 'f'; 'corr_coeff', C.FIFF_HPI_CORR_COEFF, 'f'; ...
                  'coil_freq', C.FIFF_HPI_COIL_FREQ, 'f'});
    qel_out_block (W, C.FIFFB_HPI_COIL, 'end');
  end
  qel_out_block (W, C.FIFFB_HPI_MEAS, 'end');
end

function out_subject (W, si)
  C = qel_tag_codes ();
  qel_out_block (W, C.FIFFB_SUBJECT, 'start');
  items (W, si, {'id', C.FIFF_SUBJ_ID, 'i'; 'his_id', C.FIFF_SUBJ_HIS_ID, 's'; ...
                 'last_name', C.FIFF_SUBJ_LAST_NAME, 's'; 'first_name', C.FIFF_SUBJ_FIRST_NAME, 's'; ...
                 'middle_name', C.FIFF_SUBJ_MIDDLE_NAME, 's'});
  b = field (si, 'birthday');
  if ~isempty (b)
    qel_out_tag (W, C.FIFF_SUBJ_BIRTH_DAY, C.FIFFT_JULIAN, datenum (b(1), b(2), b(3)) + C.JULIAN_DATENUM, ...
                 'int32', 4);
  end
  items (W, si, {'sex', C.FIFF_SUBJ_SEX, 'i'; 'hand', C.FIFF_SUBJ_HAND, 'i'; 'weight', C.FIFF_SUBJ_WEIGHT, 'f'; ...
                 'height', C.FIFF_SUBJ_HEIGHT, 'f'});
  qel_out_block (W, C.FIFFB_SUBJECT, 'end');
end

function out_proc_history (W, ph)
  C = qel_tag_codes ();
  qel_out_block (W, C.FIFFB_PROCESSING_HISTORY, 'start');
  for p = reshape (ph, 1, [])
    r = p{1};
    qel_out_block (W, C.FIFFB_PROCESSING_RECORD, 'start');
    ids = {'parent_file_id', C.FIFF_PARENT_FILE_ID; 'block_id', C.FIFF_BLOCK_ID; ...
           'parent_block_id', C.FIFF_PARENT_BLOCK_ID};
    for k = 1:size (ids, 1)
      if isfield (r, ids{k, 1})
        qel_out_id (W, ids{k, 2}, r.(ids{k, 1}));
      end
    end
    items (W, r, {'date', C.FIFF_MEAS_DATE, 'i'; 'experimenter', C.FIFF_EXPERIMENTER, 's'; ...
                  'creator', C.FIFF_CREATOR, 's'});
    mx = field (r, 'max_info');
    s = field (mx, 'sss_info');
    if ~isempty (s) && ~isempty (fieldnames (s))
      items (W, s, {'job', C.FIFF_SSS_JOB, 'i'; 'frame', C.FIFF_SSS_FRAME, 'i'; 'origin', C.FIFF_SSS_ORIGIN, 'f'; ...
                    'in_order', C.FIFF_SSS_ORD_IN, 'i'; 'out_order', C.FIFF_SSS_ORD_OUT, 'i'; ...
                    'nchan', C.FIFF_SSS_NMAG, 'i'; 'components', C.FIFF_SSS_COMPONENTS, 'i'; ...
                    'nfree', C.FIFF_SSS_NFREE, 'i'; 'hpi_g_limit', C.FIFF_HPI_FIT_GOOD_LIMIT, 'f'; ...
                    'hpi_dist_limit', C.FIFF_HPI_FIT_DIST_LIMIT, 'f'}, C.FIFFB_SSS_INFO);
    end
    s = field (mx, 'max_st');
    if ~isempty (s) && ~isempty (fieldnames (s))
      items (W, s, {'job', C.FIFF_SSS_JOB, 'i'; 'subspcorr', C.FIFF_SSS_ST_CORR, 'f'; ...
                    'buflen', C.FIFF_SSS_ST_LENGTH, 'f'}, C.FIFFB_SSS_ST_INFO);
    end
    s = field (mx, 'sss_ctc');
    if ~isempty (s) && ~isempty (fieldnames (s))
      qel_out_block (W, C.FIFFB_CHANNEL_DECOUPLER, 'start');
      if isfield (s, 'block_id')
        qel_out_id (W, C.FIFF_BLOCK_ID, s.block_id);
      end
      items (W, s, {'date', C.FIFF_MEAS_DATE, 'i'; 'creator', C.FIFF_CREATOR, 's'});
      if isfield (s, 'decoupler')
        qel_out_sparse (W, C.FIFF_DECOUPLER_MATRIX, s.decoupler);
      end
      if isfield (s, 'proj_items_chs')
        qel_out_string (W, C.FIFF_PROJ_ITEM_CH_NAME_LIST, strjoin (reshape (s.proj_items_chs, 1, []), ':'));
      end
      qel_out_block (W, C.FIFFB_CHANNEL_DECOUPLER, 'end');
    end
    s = field (mx, 'sss_cal');
    if ~isempty (s) && ~isempty (fieldnames (s))
      qel_out_block (W, C.FIFFB_SSS_CAL, 'start');
      if isfield (s, 'cal_chans')
        qel_out_matrix (W, C.FIFF_SSS_CAL_CHANS, C.FIFFT_INT, s.cal_chans);
      end
      if isfield (s, 'cal_corrs')
        qel_out_matrix (W, C.FIFF_SSS_CAL_CORRS, C.FIFFT_FLOAT, s.cal_corrs);
      end
      qel_out_block (W, C.FIFFB_SSS_CAL, 'end');
    end
    if isfield (r, 'ias')
      for k = 1:numel (r.ias)
        qel_out_block (W, C.FIFFB_IAS, 'start');
        qel_out_block (W, C.FIFFB_IAS, 'end');
      end
    end
    qel_out_block (W, C.FIFFB_PROCESSING_RECORD, 'end');
  end
  qel_out_block (W, C.FIFFB_PROCESSING_HISTORY, 'end');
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
    qel_out_block (W, C.FIFFB_CH_INFO, 'start');
    qel_out_int (W, C.FIFF_CH_SCAN_NO, k);
    qel_out_int (W, C.FIFF_CH_LOGICAL_NO, c.logno);
    qel_out_int (W, C.FIFF_CH_KIND, c.kind);
    qel_out_float (W, C.FIFF_CH_RANGE, c.range);
    qel_out_float (W, C.FIFF_CH_CAL, c.cal);
    qel_out_int (W, C.FIFF_CH_COIL_TYPE, c.coil_type);
    qel_out_float (W, C.FIFF_CH_LOC, c.loc);
    qel_out_int (W, C.FIFF_CH_UNIT, c.unit);
    qel_out_int (W, C.FIFF_CH_UNIT_MUL, c.unit_mul);
    qel_out_string (W, C.FIFF_CH_DACQ_NAME, c.ch_name);
    qel_out_int (W, C.FIFF_CH_COORD_FRAME, frame);
    qel_out_block (W, C.FIFFB_CH_INFO, 'end');
  end
end
