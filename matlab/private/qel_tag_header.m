function h = qel_tag_header (kind, type, nb)
%QEL_TAG_HEADER  The 16 header bytes of a tag: kind, type, size nb, next 0.
%
%   h = qel_tag_header (kind, type, nb), big-endian int32s as a uint8 row.
%   Written over the bytes before some samples, it lets the module decode
%   just those samples in one call.
  v = [kind, type, nb, 0];
  h = uint8 (mod (floor (bsxfun (@rdivide, v, [16777216; 65536; 256; 1])), 256));
  h = reshape (h, 1, []);
end
