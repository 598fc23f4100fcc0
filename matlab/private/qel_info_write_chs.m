function qel_info_write_chs (W, chs, names)
%QEL_INFO_WRITE_CHS  Channel-information records, one tag per channel.
%
%   qel_info_write_chs (W, chs, names): chs a struct array as qel_read_info
%   gives it; each record is the 96 bytes MNE-Python writes (numbers, then
%   names{k}, of at most 15 characters, in 16 bytes NUL-padded).  The scan
%   number is the channel's place, as MNE-Python renumbers it.  The tags
%   are formed as bytes, a column per channel, and written at once: a
%   write per field costs more than the rest of a raw file's head.
  C = qel_tag_codes ();
  n = numel (chs);
  if n == 0
    return;
  end
  head = [repmat([C.FIFF_CH_INFO; C.FIFFT_CH_INFO_STRUCT; C.CH_INFO_SIZE; 0], 1, n); 1:n; ...
          reshape([chs.logno], 1, n); reshape([chs.kind], 1, n)];
  % Each name's bytes in its column, zeros after (char pads with spaces,
  % which the mask of each name's length turns back into zeros).
  lens = cellfun ('length', names);
  name = zeros (C.CH_NAME_LEN, n);
  if max (lens) > 0
    M = double (char (names)).';
    M = M .* bsxfun (@le, (1:size (M, 1)).', reshape (lens, 1, []));
    name(1:size (M, 1), :) = M;
  end
  rec = [be_bytes(head, 'int32'); ...
         be_bytes([reshape([chs.range], 1, n); reshape([chs.cal], 1, n)], 'single'); ...
         be_bytes(reshape([chs.coil_type], 1, n), 'int32'); ...
         be_bytes(reshape([chs.loc], C.CH_LOC_LEN, n), 'single'); ...
         be_bytes([reshape([chs.unit], 1, n); reshape([chs.unit_mul], 1, n)], 'int32'); ...
         uint8(name)];
  qel_out_count (W, fwrite (W.fid, rec, 'uint8'), numel (rec));
end

function b = be_bytes (M, cls)
  % The big-endian bytes of each column of M as 4-byte numbers of class cls.
  [rows, n] = size (M);
  x = cast (M(:), cls);
  b = reshape (typecast (x, 'uint8'), 4, []);
  persistent little
  if isempty (little)
    [~, ~, order] = computer ();             % computer () is slow: asked once
    little = order == 'L';
  end
  if little
    b = b(4:-1:1, :);
  end
  b = reshape (b, 4 * rows, n);
end
