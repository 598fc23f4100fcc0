function [Bs, off] = qel_span (src, T, first, last)
%QEL_SPAN  The bytes of the tags first..last (indices into T) of a source.
%
%   [Bs, off] = qel_span (src, T, first, last): tag i lies at T.pos(i) - off
%   in Bs.  For bytes in memory Bs is the whole array (no copy, off 0);
%   from a file just the span is read.
  if ~isempty (src.bytes) || src.fid < 0
    Bs = src.bytes;
    off = 0;
    return;
  end
  off = T.pos(first);
  % A last tag with a negative size (where a damaged walk ended) has no data.
  C = qel_codes ();
  stop = max (off, min (src.len, T.pos(last) + C.TAG_HEADER + max (T.size(last), 0)));
  Bs = qel_src_read (src, off, stop - off, true);
end
