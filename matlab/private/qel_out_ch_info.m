function qel_out_ch_info (W, chs, names)
%QEL_OUT_CH_INFO  Channel-information records, one tag per channel.
%
%   qel_out_ch_info (W, chs, names): chs a struct array as qel_read_info
%   gives it; each record is the 96 bytes MNE-Python writes (numbers, then
%   names{k}, of at most 15 characters, in 16 bytes NUL-padded).  The scan
%   number is the channel's place, as MNE-Python renumbers it.
  C = qel_codes ();
  for k = 1:numel (chs)
    c = chs(k);
    count = fwrite (W.fid, [C.FIFF_CH_INFO; C.FIFFT_CH_INFO_STRUCT; C.CH_INFO_SIZE; 0; k; c.logno; c.kind], 'int32');
    count = count + fwrite (W.fid, [c.range; c.cal], 'float32');
    count = count + fwrite (W.fid, c.coil_type, 'int32');
    count = count + fwrite (W.fid, c.loc, 'float32');
    count = count + fwrite (W.fid, [c.unit; c.unit_mul], 'int32');
    name = zeros (1, C.CH_NAME_LEN);
    name(1:numel (names{k})) = double (names{k});
    count = count + fwrite (W.fid, name, 'uint8');
    if count ~= 7 + 2 + 1 + C.CH_LOC_LEN + 2 + C.CH_NAME_LEN
      error ('qel_core:writeFailed', 'cannot write %s: the disk may be full', W.target);
    end
  end
end
