function blk = qel_raw_decode_buffers (P, L, run, nchan)
%QEL_RAW_DECODE_BUFFERS  The samples of a run of data buffers, as stored.
%
%   blk = qel_raw_decode_buffers (P, L, run, nchan): P a part of
%   qel_raw_open, run entries of its raw layout L of one type and size
%   (see qel_raw_buffer_runs); blk is nchan x samples, double, not calibrated.
%   A type not read as samples is qel_core:unsupported (qel_src_samples).
  C = qel_tag_codes ();
  blk = qel_src_samples (P.src, L.pos(run) + C.TAG_HEADER, L.type(run(1)), [nchan, L.nsamp(run(1))]);
end
