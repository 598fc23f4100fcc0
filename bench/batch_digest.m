function d = batch_digest (F)
%BATCH_DIGEST  A recording read whole by qel_read_raw, reduced to a digest.
%
%   D = batch_digest (F) reads F with qel_read_raw and gives a cell: the
%   data's size, each channel's sum over the samples, first_samp and
%   ch_names.  The batch benchmark's worker for a batch
%   that works on each recording where it is read and sends back little,
%   as an analysis does; two reads of the same file give equal digests.

  r = qel_read_raw (F);
  d = {size(r.data), sum(r.data, 2), r.first_samp, r.ch_names};
end
