function H = qel_src_headers (src, p, k, s)
%QEL_SRC_HEADERS  k tag headers, each s bytes of data apart, from position p.
%
%   H = qel_src_headers (src, p, k, s) is a uint8 16 x k matrix: the
%   header bytes at p, p + 16 + s, p + 2 (16 + s), ...  The caller keeps the last
%   header within src.len.
  C = qel_tag_codes ();
  h = C.TAG_HEADER;
  if isempty (src.bytes) && src.fid >= 0
    fseek (src.fid, p, 'bof');
    H = fread (src.fid, [h, k], sprintf ('%d*uint8=>uint8', h), s);
    if size (H, 2) ~= k
      error ('qel_core:pastEnd', 'reading %s: the headers from byte %d are past the end of the file', src.name, p);
    end
  else
    % reshape: with k = 1, a row indexed by a column gives a row
    H = reshape (src.bytes(bsxfun (@plus, p + (0:k - 1) * (h + s), (1:h)')), h, k);
  end
end
