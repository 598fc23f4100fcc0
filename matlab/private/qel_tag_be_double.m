function v = qel_tag_be_double (b)
%QEL_TAG_BE_DOUBLE  Big-endian doubles of a uint8 vector, as a column.
%
%   v = qel_tag_be_double (b) reads numel (b) / 8 values from the bytes b (the
%   module has no double command).
  b = reshape (b, 8, []);
  persistent endian
  if isempty (endian)
    [~, ~, endian] = computer ();   % slow (it splits strings): asked once
  end
  if endian == 'L'
    b = flipud (b);               % the first byte is the most significant
  end
  v = typecast (b(:), 'double');
end
