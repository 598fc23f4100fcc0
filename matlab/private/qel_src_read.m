function b = qel_src_read (src, p, n, more)
%QEL_SRC_READ  n bytes of a byte source from the 0-based position p.
%
%   b = qel_src_read (src, p, n) is a uint8 1 x n row.  A range outside
%   the source is the error qel_core:pastEnd, alike for bytes and files (a
%   file cut short is otherwise a qel_core:truncated warning).
%   b = qel_src_read (src, p, n, true) may give a few bytes more, up to the
%   next multiple of 8, which reads large spans of a file several times
%   faster (fread converts 8-byte elements, not single bytes).

  if p < 0 || n < 0 || p + n > src.len
    % Both roads refuse alike, with the range asked for.
    error ('qel_core:pastEnd', 'reading %s: bytes %d to %d are past the end of the file (%d bytes)', ...
           src.name, p, p + n - 1, src.len);
  end
  if isempty (src.bytes) && src.fid >= 0
    fseek (src.fid, p, 'bof');
    m = 8 * ceil (n / 8);
    if nargin > 3 && more && n >= 65536 && p + m <= src.len
      b = typecast (fread (src.fid, [1, m / 8], '*uint64'), 'uint8');
      return;
    end
    b = fread (src.fid, [1, n], '*uint8');
    if numel (b) ~= n
      error ('qel_core:pastEnd', 'reading %s: bytes %d to %d are past the end of the file', ...
             src.name, p, p + n - 1);
    end
  else
    b = src.bytes(p + 1:p + n);
  end
end
