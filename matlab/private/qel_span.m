function V = qel_span (src, T, first, last)
%QEL_SPAN  The bytes of the tags first..last (indices into T) of a source.
%
%   V = qel_span (src, T, first, last): V.B holds the bytes, tag i at
%   T.pos(i) - V.off in them; V.src is the source, which qel_tag reads a
%   tag from when it lies outside V.B.  For bytes in memory V.B is the
%   whole array (no copy, off 0); from a file just the span is read.
%   V = qel_span (src) holds no bytes of a file: each tag asked for is
%   read from it.
  V.src = src;
  V.off = 0;
  if ~isempty (src.bytes) || src.fid < 0
    V.B = src.bytes;
    return;
  end
  V.B = zeros (1, 0, 'uint8');
  if nargin < 4
    return;
  end
  V.off = T.pos(first);
  % A last tag with a negative size (where a damaged walk ended) has no data.
  C = qel_codes ();
  stop = max (V.off, min (src.len, T.pos(last) + C.TAG_HEADER + max (T.size(last), 0)));
  V.B = qel_src_read (V.src, V.off, stop - V.off, true);
end
