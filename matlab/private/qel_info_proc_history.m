function out = qel_info_proc_history (V, T)
%QEL_INFO_PROC_HISTORY  The processing history of a file, as MNE-Python
%  reads it (info.proc_history).
%
%   out = qel_info_proc_history (V, T): 1 x n cell, a struct per record of
%   the file's first processing-history block: parent_file_id, block_id,
%   parent_block_id (ids, see qel_info_id), date (a column), experimenter,
%   creator where given; max_info (sss_info, max_st, sss_ctc, sss_cal:
%   structs of what the first block of each kind anywhere in the record
%   holds, with no fields for none); ias, a cell of one empty struct per
%   IAS block, when there is one.
  C = qel_tag_codes ();
  out = cell (1, 0);
  ph = qel_tag_find_blocks (T, C.FIFFB_PROCESSING_HISTORY, 0);
  if isempty (ph)
    return;
  end
  for b = qel_tag_find_blocks (T, C.FIFFB_PROCESSING_RECORD, ph(1))
    r = struct ();
    for i = qel_tag_dir (T, b)
      switch T.kind(i)
        case C.FIFF_PARENT_FILE_ID
          r.parent_file_id = qel_info_id (V, T, i);
        case C.FIFF_BLOCK_ID
          r.block_id = qel_info_id (V, T, i);
        case C.FIFF_PARENT_BLOCK_ID
          r.parent_block_id = qel_info_id (V, T, i);
        case C.FIFF_MEAS_DATE
          r.date = double (qel_tag_read (V, T, i, 'values'));
        case C.FIFF_EXPERIMENTER
          r.experimenter = qel_tag_read (V, T, i, 'text');
        case C.FIFF_CREATOR
          r.creator = qel_tag_read (V, T, i, 'text');
        otherwise
          qel_err_warn ('qel_core:unknownHistory', 'processing history of %s: unknown item %d (at byte %d)', ...
                    V.src.name, T.kind(i), T.pos(i));
      end
    end
    mx = struct ();
    mx.sss_info = fields_of (V, T, b, C.FIFFB_SSS_INFO, { ...
        C.FIFF_SSS_JOB, 'job', 'whole'; C.FIFF_SSS_FRAME, 'frame', 'whole'; ...
        C.FIFF_SSS_ORIGIN, 'origin', 'values'; C.FIFF_SSS_ORD_IN, 'in_order', 'whole'; ...
        C.FIFF_SSS_ORD_OUT, 'out_order', 'whole'; C.FIFF_SSS_NMAG, 'nchan', 'whole'; ...
        C.FIFF_SSS_COMPONENTS, 'components', 'values'; C.FIFF_SSS_NFREE, 'nfree', 'whole'; ...
        C.FIFF_HPI_FIT_GOOD_LIMIT, 'hpi_g_limit', 'number'; C.FIFF_HPI_FIT_DIST_LIMIT, 'hpi_dist_limit', 'number'});
    mx.sss_ctc = fields_of (V, T, b, C.FIFFB_CHANNEL_DECOUPLER, { ...
        C.FIFF_BLOCK_ID, 'block_id', 'id'; C.FIFF_MEAS_DATE, 'date', 'values'; ...
        C.FIFF_CREATOR, 'creator', 'text'; C.FIFF_DECOUPLER_MATRIX, 'decoupler', 'sparse'; ...
        C.FIFF_PROJ_ITEM_CH_NAME_LIST, 'proj_items_chs', 'names'});
    mx.sss_cal = fields_of (V, T, b, C.FIFFB_SSS_CAL, { ...
        C.FIFF_SSS_CAL_CHANS, 'cal_chans', 'matrix'; C.FIFF_SSS_CAL_CORRS, 'cal_corrs', 'matrix'});
    mx.max_st = fields_of (V, T, b, C.FIFFB_SSS_ST_INFO, { ...
        C.FIFF_SSS_JOB, 'job', 'whole'; C.FIFF_SSS_ST_CORR, 'subspcorr', 'number'; ...
        C.FIFF_SSS_ST_LENGTH, 'buflen', 'number'});
    r.max_info = mx;
    ias = qel_tag_find_blocks (T, C.FIFFB_IAS, b);
    if ~isempty (ias)
      r.ias = repmat ({struct()}, 1, numel (ias));
    end
    out{end + 1} = r;
  end
end

function s = fields_of (V, T, b, kind, fields)
  % What the first block of a kind anywhere in block b holds.
  s = struct ();
  k = qel_tag_find_blocks (T, kind, b);
  if isempty (k)
    return;
  end
  s = qel_info_fields (V, T, qel_tag_dir (T, k(1)), fields);
end
