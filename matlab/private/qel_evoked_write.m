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
  C = qel_tag_codes ();
  qel_out_fiff (W, 'start');
  qel_out_tag (W, C.FIFF_BLOCK_START, C.FIFFT_INT, C.FIFFB_MEAS, 'int32', 4);
  qel_out_id (W, C.FIFF_BLOCK_ID);
  qel_info_write (W, P.info, [], true);
  qel_out_tag (W, C.FIFF_BLOCK_START, C.FIFFT_INT, C.FIFFB_PROCESSED_DATA, 'int32', 4);
  aspect = C.FIFFB_ASPECT;
  if P.maxshield
    aspect = C.FIFFB_IAS_ASPECT;
  end
  for e = P.sets
    qel_out_tag (W, C.FIFF_BLOCK_START, C.FIFFT_INT, C.FIFFB_EVOKED, 'int32', 4);
    qel_out_string (W, C.FIFF_COMMENT, e.comment);
    qel_out_tag (W, C.FIFF_FIRST_TIME, C.FIFFT_FLOAT, e.first_time, 'float32', 4);
    qel_out_tag (W, C.FIFF_NO_SAMPLES, C.FIFFT_INT, e.last - e.first + 1, 'int32', 4);
    qel_out_tag (W, C.FIFF_FIRST_SAMPLE, C.FIFFT_INT, e.first, 'int32', 4);
    qel_out_tag (W, C.FIFF_LAST_SAMPLE, C.FIFFT_INT, e.last, 'int32', 4);
    if ~isempty (e.baseline)
      qel_out_tag (W, C.FIFF_MNE_BASELINE_MIN, C.FIFFT_FLOAT, e.baseline(1), 'float32', 4);
      qel_out_tag (W, C.FIFF_MNE_BASELINE_MAX, C.FIFFT_FLOAT, e.baseline(2), 'float32', 4);
    end
    qel_out_tag (W, C.FIFF_BLOCK_START, C.FIFFT_INT, aspect, 'int32', 4);
    qel_out_tag (W, C.FIFF_ASPECT_KIND, C.FIFFT_INT, e.aspect, 'int32', 4);
    qel_out_tag (W, C.FIFF_NAVE, C.FIFFT_INT, e.nave, 'int32', 4);
    out_epoch (W, e);
    qel_out_tag (W, C.FIFF_BLOCK_END, C.FIFFT_INT, aspect, 'int32', 4);
    qel_out_tag (W, C.FIFF_BLOCK_END, C.FIFFT_INT, C.FIFFB_EVOKED, 'int32', 4);
  end
  qel_out_tag (W, C.FIFF_BLOCK_END, C.FIFFT_INT, C.FIFFB_PROCESSED_DATA, 'int32', 4);
  qel_out_tag (W, C.FIFF_BLOCK_END, C.FIFFT_INT, C.FIFFB_MEAS, 'int32', 4);
  qel_out_fiff (W, 'end');
end

function out_epoch (W, e)
  % The rows one after another as float (real and imaginary parts
  % interleaved for complex data), then the dimensions (columns, rows) and
  % their count.  MNE multiplies by 1 / cal in double, a complex value as
  % the complex product with 1 / cal + 0i, and rounds to single after.
  C = qel_tag_codes ();
  d = 1 ./ e.cals;
  X = double (e.data);
  if isreal (X)
    type = C.FIFFT_FLOAT;
    v = single (reshape (bsxfun (@times, d, X).', 1, []));
  else
    type = C.FIFFT_COMPLEX_FLOAT;
    re = bsxfun (@times, d, real (X)) - 0 .* imag (X);
    im = bsxfun (@times, d, imag (X)) + 0 .* real (X);
    v = single ([reshape(re.', 1, []); reshape(im.', 1, [])]);
  end
  [nchan, ntimes] = size (X);
  count = fwrite (W.fid, [C.FIFF_EPOCH; C.FIFFT_MATRIX + type; 4 * numel(v) + 12; 0], 'int32');
  count = count + fwrite (W.fid, v, 'float32');
  count = count + fwrite (W.fid, [ntimes; nchan; 2], 'int32');
  if count ~= 7 + numel (v)
    error ('qel_core:writeFailed', 'cannot write %s: the disk may be full', W.target);
  end
end
