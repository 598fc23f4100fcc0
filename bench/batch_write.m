function n = batch_write (F, raw)
%BATCH_WRITE  qel_write_raw of RAW to F; the bytes written.
%
%   N = batch_write (F, RAW) writes RAW (a struct as qel_read_raw gives
%   it) to F with qel_write_raw's defaults and gives the file's size in
%   bytes: a worker of the batch benchmark must give a result.

  qel_write_raw (F, raw);
  s = dir (F);
  n = s.bytes;
end
