function qel_epo_write (W, P, p)
%QEL_EPO_WRITE  One file of an epochs set as MNE-Python's Epochs.save
%  writes it, from the plan P of qel_epo_write_plan (part p), through
%  qel_out_set.
%
%   The file id; the measurement block with its id and the measurement
%   info; in the processed-data block the epochs block: annotations, the
%   events and their names, first and last sample, the raw's sampling
%   rate, the baseline, the samples (epoch by epoch, divided by cal as
%   MNE-Python does it: times 1 / cal), the drop log, the rejection
%   thresholds, the selection, and the next part's name (and the
%   measurement's id, when the info has one) when there is one.
  C = qel_tag_codes ();
  part = P.parts(p);
  idx = part.epochs;
  qel_info_write_head (W, P.info, [], true);
  qel_out_block (W, C.FIFFB_PROCESSED_DATA, 'start');
  qel_out_block (W, C.FIFFB_MNE_EPOCHS, 'start');
  if ~isempty (P.annotations)
    qel_annot_write (W, P.annotations);
  end
  qel_out_block (W, C.FIFFB_MNE_EVENTS, 'start');
  qel_out_tag (W, C.FIFF_MNE_EVENT_LIST, C.FIFFT_INT, P.events(idx, :).', 'int32', 4);
  qel_out_string (W, C.FIFF_DESCRIPTION, P.event_text);
  qel_out_block (W, C.FIFFB_MNE_EVENTS, 'end');
  qel_out_int (W, C.FIFF_FIRST_SAMPLE, P.first);
  qel_out_int (W, C.FIFF_LAST_SAMPLE, P.last);
  qel_out_float (W, C.FIFF_MNE_EPOCHS_RAW_SFREQ, P.raw_sfreq);
  qel_baseline_write (W, P.baseline);
  % Epoch by epoch: only one is held scaled at a time.
  dims = [size(P.data, 1), size(P.data, 2), numel(idx)];
  if P.complex
    qel_out_matrix (W, C.FIFF_EPOCH, P.type, @(k) qel_out_scale (double (P.data(:, :, idx(k))), P.decal), dims);
  else
    % Each epoch times 1 / cal, cast and byte-swapped in one pass.
    n = dims(2);
    how = [1 + (P.type == C.FIFFT_DOUBLE), 1, 1];
    qel_out_matrix (W, C.FIFF_EPOCH, P.type, @(k) qel_out_encode (P.data, 1:dims(1), (idx(k) - 1) * n + 1, ...
                                                                  idx(k) * n, P.decal, how), dims, true);
  end
  qel_out_string (W, C.FIFF_MNE_EPOCHS_DROP_LOG, part.drop_text);
  qel_out_string (W, C.FIFF_MNE_EPOCHS_REJECT_FLAT, P.reject_text);
  qel_out_tag (W, C.FIFF_MNE_EPOCHS_SELECTION, C.FIFFT_INT, P.selection(idx) - 1, 'int32', 4);
  if ~isempty (part.next)
    [~, base, ext] = fileparts (part.next);
    id = [];
    if isfield (P.info, 'meas_id')
      id = P.info.meas_id;
    end
    qel_out_ref (W, C.FIFFV_ROLE_NEXT_FILE, [base, ext], p, id);
  end
  qel_out_block (W, C.FIFFB_MNE_EPOCHS, 'end');
  qel_out_block (W, C.FIFFB_PROCESSED_DATA, 'end');
  qel_out_block (W, C.FIFFB_MEAS, 'end');
  qel_out_fiff (W, 'end');
end
