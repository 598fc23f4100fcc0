function qel_out_count (W, count, n)
%QEL_OUT_COUNT  A write's count checked: a short one (a full disk) is an error.
%
%   qel_out_count (W, count, n): count is what fwrite reported for a write
%   through W (qel_out_open's), n the values given it; a difference is
%   qel_core:writeFailed naming W.target.  Every writing primitive checks
%   its count once per write and raises the error here (the tag writers,
%   called for every tag, compare first and call only when short).
  if count ~= n
    error ('qel_core:writeFailed', 'cannot write %s: the disk may be full', W.target);
  end
end
