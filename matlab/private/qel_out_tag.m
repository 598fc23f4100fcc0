function qel_out_tag (W, kind, type, data, prec, width, next)
%QEL_OUT_TAG  Write one FIFF tag through qel_out_open's W.
%
%   qel_out_tag (W, kind, type, data, prec, width): the header (kind, type,
%   size, next 0: the tag that follows) and data written as fwrite's
%   precision prec, width bytes each, big-endian.
%   qel_out_tag (..., next) gives the next field (-1: the last tag).
%   A short write (a full disk) is qel_core:writeFailed.
  if nargin < 7
    next = 0;
  end
  n = numel (data);
  count = fwrite (W.fid, [kind; type; n * width; next], 'int32');
  if n > 0
    count = count + fwrite (W.fid, data, prec);
  end
  if count ~= 4 + n                         % a call per tag costs: only a short one goes there
    qel_out_count (W, count, 4 + n);
  end
end
