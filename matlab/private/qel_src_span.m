function V = qel_src_span (src, T, first, last)
%QEL_SRC_SPAN  The bytes of the tags first..last (indices into T) of a source.
%
%   V = qel_src_span (src, T, first, last): V.B holds the bytes, tag i at
%   T.pos(i) - V.off in them; V.src is the source, which qel_tag_read reads a
%   tag from when it lies outside V.B.  For bytes in memory V.B is the
%   whole array (no copy, off 0); from a file just the span is read.
%   V = qel_src_span (src) holds no bytes of a file: each tag asked for is
%   read from it.
  B = src.bytes;
  off = 0;
  if isempty (B) && src.fid >= 0 && nargin > 3
    off = T.pos(first);
    % A last tag with a negative size (where a damaged walk ended) has no data.
    C = qel_tag_codes ();
    stop = max (off, min (src.len, T.pos(last) + C.TAG_HEADER + max (T.size(last), 0)));
    B = qel_src_read (src, off, stop - off, true);
  end
  V = struct ('B', B, 'off', off, 'src', src);
end
