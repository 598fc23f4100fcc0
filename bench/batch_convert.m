function n = batch_convert (src, F)
%BATCH_CONVERT  A recording read by qel_read_raw and written to F by qel_write_raw.
%
%   N = batch_convert (SRC, F) reads SRC whole and writes it to F with
%   qel_write_raw's defaults; N is F's size in bytes.  The batch
%   benchmark's writer road where each worker has its own input, so that
%   no recording crosses the pipe between Octave and its workers.

  n = batch_write (F, qel_read_raw (src));
end
