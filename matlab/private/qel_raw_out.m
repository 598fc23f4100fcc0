function qel_raw_out (W, P)
%QEL_RAW_OUT  A raw-data file as MNE-Python's Raw.save writes it, from the
%  plan P of qel_raw_out_plan, between qel_out_open and qel_out_finish.
%
%   The file id; the measurement block with its id and measurement info;
%   the raw-data block with the first sample number (when not 0) and the
%   data buffers of P.buffer samples (the last one shorter).  A file that
%   Raw.save would split into parts (2 GB) is qel_core:tooLarge, found
%   before any buffer is written.
  C = qel_codes ();
  qel_out_fiff (W, 'start');
  qel_out_tag (W, C.FIFF_BLOCK_START, C.FIFFT_INT, C.FIFFB_MEAS, 'int32', 4);
  qel_out_id (W, C.FIFF_BLOCK_ID);
  qel_out_meas_info (W, P.info, P.type, P.reset_range);
  qel_out_tag (W, C.FIFF_BLOCK_START, C.FIFFT_INT, C.FIFFB_RAW_DATA, 'int32', 4);
  if P.first_samp ~= 0
    qel_out_tag (W, C.FIFF_FIRST_SAMPLE, C.FIFFT_INT, P.first_samp, 'int32', 4);
  end

  firsts = 1:P.buffer:numel (P.cols);
  lasts = min (firsts + P.buffer - 1, numel (P.cols));
  bytes = C.TAG_HEADER + numel (P.rows) * (lasts - firsts + 1) * P.width;
  check_size (ftell (W.fid) + cumsum (bytes), bytes);

  for b = 1:numel (firsts)
    cols = P.cols(firsts(b):lasts(b));
    buf = double (P.data(P.rows, cols)) ./ P.cals;
    if ~P.reset_range
      buf = fix (buf);
    end
    qel_out_tag (W, C.FIFF_DATA_BUFFER, P.type, buf, P.prec, P.width);
  end
  qel_out_tag (W, C.FIFF_BLOCK_END, C.FIFFT_INT, C.FIFFB_RAW_DATA, 'int32', 4);
  qel_out_tag (W, C.FIFF_BLOCK_END, C.FIFFT_INT, C.FIFFB_MEAS, 'int32', 4);
  qel_out_fiff (W, 'end');
end

function check_size (ends, bytes)
  % Raw.save's rules for its default split size: a buffer that ends within
  % its size plus 1 MB of 2 GB is an error, one that leaves less room than
  % that for the next buffer starts a new part.
  split = 2 ^ 31;
  cushion = 2 ^ 20;
  over = ends + cushion > split;
  over(1:end - 1) = over(1:end - 1) | ends(1:end - 1) >= split - bytes(1:end - 1) - cushion;
  if any (over)
    error ('qel_core:tooLarge', ['the file would be %.0f bytes: MNE-Python would split it into parts ', ...
           'of at most 2 GB, which are not written yet (write fewer samples or channels, or a smaller fmt)'], ...
           ends(end));
  end
end
