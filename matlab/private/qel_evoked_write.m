function qel_evoked_write (W, P)
%QEL_EVOKED_WRITE  An evoked file as mne.write_evokeds writes it, from the
%  plan P of qel_evoked_write_plan, through qel_out_set.
%
%   The file id; the measurement block with its id, the first set's
%   measurement info (its measurement id first, when it has one; no
%   sample type; ranges 1) and the processed-data block: per set its
%   comment (when not empty), first time, count of times, first and last
%   samples, baseline (when there is one) and an aspect block (MaxShield's
%   for a MaxShield info) with the kind, nave and the data over each
%   channel's cal as a float matrix (complex float for complex data).
%   MNE multiplies by 1 / cal in double (qel_out_scale) and rounds to
%   single after.
  C = qel_tag_codes ();
  qel_info_write_head (W, P.info, [], true);
  qel_out_block (W, C.FIFFB_PROCESSED_DATA, 'start');
  aspect = C.FIFFB_ASPECT;
  if P.maxshield
    aspect = C.FIFFB_IAS_ASPECT;
  end
  for e = P.sets
    qel_out_block (W, C.FIFFB_EVOKED, 'start');
    qel_out_string (W, C.FIFF_COMMENT, e.comment);
    qel_out_float (W, C.FIFF_FIRST_TIME, e.first_time);
    qel_out_int (W, C.FIFF_NO_SAMPLES, e.last - e.first + 1);
    qel_out_int (W, C.FIFF_FIRST_SAMPLE, e.first);
    qel_out_int (W, C.FIFF_LAST_SAMPLE, e.last);
    qel_baseline_write (W, e.baseline);
    qel_out_block (W, aspect, 'start');
    qel_out_int (W, C.FIFF_ASPECT_KIND, e.aspect);
    qel_out_int (W, C.FIFF_NAVE, e.nave);
    if isreal (e.data) && (isa (e.data, 'double') || isa (e.data, 'single'))
      % Times 1 / cal, cast and byte-swapped in one pass.
      qel_out_matrix (W, C.FIFF_EPOCH, C.FIFFT_FLOAT, @(k) qel_out_encode (e.data, 1:size (e.data, 1), 1, ...
                      size (e.data, 2), 1 ./ e.cals(:), [1, 1, 1]), size (e.data), true);
    else
      type = C.FIFFT_FLOAT;
      if ~isreal (e.data)
        type = C.FIFFT_COMPLEX_FLOAT;
      end
      qel_out_matrix (W, C.FIFF_EPOCH, type, qel_out_scale (double (e.data), 1 ./ e.cals(:)));
    end
    qel_out_block (W, aspect, 'end');
    qel_out_block (W, C.FIFFB_EVOKED, 'end');
  end
  qel_out_block (W, C.FIFFB_PROCESSED_DATA, 'end');
  qel_out_block (W, C.FIFFB_MEAS, 'end');
  qel_out_fiff (W, 'end');
end
