function v = qel_tag_be_int32 (b)
%QEL_TAG_BE_INT32  Big-endian signed 32-bit integers of a uint8 vector, as double.
%
%   v = qel_tag_be_int32 (b) reads numel(b)/4 values (a row) from the bytes b.
  d = double (reshape (b, 4, []));
  v = ((d(1, :) * 256 + d(2, :)) * 256 + d(3, :)) * 256 + d(4, :);
  v = v - 4294967296 * (v >= 2147483648);
end
