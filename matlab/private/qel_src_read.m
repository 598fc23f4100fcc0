function b = qel_src_read (src, p, n)
%QEL_SRC_READ  n bytes of a byte source from the 0-based position p.
%
%   b = qel_src_read (src, p, n) is a uint8 1 x n row; the caller keeps
%   p + n within src.len.

  if isempty (src.bytes) && src.fid >= 0
    fseek (src.fid, p, 'bof');
    b = fread (src.fid, [1, n], '*uint8');
    if numel (b) ~= n
      error ('qel_core:truncated', 'reading %s: bytes %d to %d are past the end of the file', ...
             src.name, p, p + n - 1);
    end
  else
    b = src.bytes(p + 1:p + n);
  end
end
