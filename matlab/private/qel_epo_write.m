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
  qel_out_fiff (W, 'start');
  qel_out_tag (W, C.FIFF_BLOCK_START, C.FIFFT_INT, C.FIFFB_MEAS, 'int32', 4);
  qel_out_id (W, C.FIFF_BLOCK_ID);
  qel_info_write (W, P.info, [], true);
  qel_out_tag (W, C.FIFF_BLOCK_START, C.FIFFT_INT, C.FIFFB_PROCESSED_DATA, 'int32', 4);
  qel_out_tag (W, C.FIFF_BLOCK_START, C.FIFFT_INT, C.FIFFB_MNE_EPOCHS, 'int32', 4);
  if ~isempty (P.annotations)
    qel_annot_write (W, P.annotations);
  end
  qel_out_tag (W, C.FIFF_BLOCK_START, C.FIFFT_INT, C.FIFFB_MNE_EVENTS, 'int32', 4);
  qel_out_tag (W, C.FIFF_MNE_EVENT_LIST, C.FIFFT_INT, P.events(idx, :).', 'int32', 4);
  qel_out_string (W, C.FIFF_DESCRIPTION, P.event_text);
  qel_out_tag (W, C.FIFF_BLOCK_END, C.FIFFT_INT, C.FIFFB_MNE_EVENTS, 'int32', 4);
  qel_out_tag (W, C.FIFF_FIRST_SAMPLE, C.FIFFT_INT, P.first, 'int32', 4);
  qel_out_tag (W, C.FIFF_LAST_SAMPLE, C.FIFFT_INT, P.last, 'int32', 4);
  qel_out_tag (W, C.FIFF_MNE_EPOCHS_RAW_SFREQ, C.FIFFT_FLOAT, P.raw_sfreq, 'float32', 4);
  if ~isempty (P.baseline)
    qel_out_tag (W, C.FIFF_MNE_BASELINE_MIN, C.FIFFT_FLOAT, P.baseline(1), 'float32', 4);
    qel_out_tag (W, C.FIFF_MNE_BASELINE_MAX, C.FIFFT_FLOAT, P.baseline(2), 'float32', 4);
  end
  out_samples (W, P, idx);
  qel_out_string (W, C.FIFF_MNE_EPOCHS_DROP_LOG, part.drop_text);
  qel_out_string (W, C.FIFF_MNE_EPOCHS_REJECT_FLAT, P.reject_text);
  qel_out_tag (W, C.FIFF_MNE_EPOCHS_SELECTION, C.FIFFT_INT, P.selection(idx) - 1, 'int32', 4);
  if ~isempty (part.next)
    [~, base, ext] = fileparts (part.next);
    qel_out_tag (W, C.FIFF_BLOCK_START, C.FIFFT_INT, C.FIFFB_REF, 'int32', 4);
    qel_out_tag (W, C.FIFF_REF_ROLE, C.FIFFT_INT, C.FIFFV_ROLE_NEXT_FILE, 'int32', 4);
    qel_out_string (W, C.FIFF_REF_FILE_NAME, [base, ext]);
    if isfield (P.info, 'meas_id') && ~isempty (P.info.meas_id)
      qel_out_id (W, C.FIFF_REF_FILE_ID, P.info.meas_id);
    end
    qel_out_tag (W, C.FIFF_REF_FILE_NUM, C.FIFFT_INT, p, 'int32', 4);
    qel_out_tag (W, C.FIFF_BLOCK_END, C.FIFFT_INT, C.FIFFB_REF, 'int32', 4);
  end
  qel_out_tag (W, C.FIFF_BLOCK_END, C.FIFFT_INT, C.FIFFB_MNE_EPOCHS, 'int32', 4);
  qel_out_tag (W, C.FIFF_BLOCK_END, C.FIFFT_INT, C.FIFFB_PROCESSED_DATA, 'int32', 4);
  qel_out_tag (W, C.FIFF_BLOCK_END, C.FIFFT_INT, C.FIFFB_MEAS, 'int32', 4);
  qel_out_fiff (W, 'end');
end

function out_samples (W, P, idx)
  % A 3-D matrix: epoch after epoch, each channel's times in a row, then
  % the dimensions (times, channels, epochs) and their count.
  C = qel_tag_codes ();
  [nchan, ntimes] = deal (size (P.data, 1), size (P.data, 2));
  n = nchan * ntimes * numel (idx);
  count = fwrite (W.fid, [C.FIFF_EPOCH; C.FIFFT_MATRIX + P.type; P.width * n + 16; 0], 'int32');
  done = 0;
  for k = idx
    x = double (P.data(:, :, k));
    if P.complex
      % numpy multiplies by 1 / cal as a complex number with no imaginary part.
      a = real (x);
      b = imag (x);
      x = [reshape((a .* P.decal - b .* 0).', 1, []); reshape((a .* 0 + b .* P.decal).', 1, [])];
    else
      x = x .* P.decal;
      if strcmp (P.prec, 'float32')
        x = single (x);                         % fwrite's rounding, on half the bytes
      end
      x = x.';
    end
    done = done + fwrite (W.fid, x, P.prec);
  end
  count = count + fwrite (W.fid, [ntimes; nchan; numel(idx); 3], 'int32');
  if count ~= 8 || done ~= n * (1 + P.complex)
    error ('qel_core:writeFailed', 'cannot write %s: the disk may be full', W.target);
  end
end
