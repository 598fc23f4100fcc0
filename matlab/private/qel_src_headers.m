function H = qel_src_headers (src, p, k, s)
%QEL_SRC_HEADERS  k tag headers 16 + s bytes apart from position p.
%
%   H = qel_src_headers (src, p, k, s) is a uint8 16 x k matrix: the 16
%   bytes at p, p + 16 + s, p + 2 (16 + s), ...  The caller keeps the last
%   header within src.len.
  if isempty (src.bytes) && src.fid >= 0
    fseek (src.fid, p, 'bof');
    H = fread (src.fid, [16, k], '16*uint8=>uint8', s);
    if size (H, 2) ~= k
      error ('qel_core:pastEnd', 'reading %s: the headers from byte %d are past the end of the file', src.name, p);
    end
  else
    H = src.bytes(bsxfun (@plus, p + (0:k - 1) * (16 + s), (1:16)'));
  end
end
