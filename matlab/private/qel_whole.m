function x = qel_whole (x, T, i)
%QEL_WHOLE  A tag's value as a whole number, as MNE-Python's int() makes it.
%
%   x = qel_whole (x, T, i): x, the value of tag i of T, truncated toward
%   zero; NaN or an infinity is the error qel_core:badFile.
  if ~isfinite (x)
    error ('qel_core:badFile', 'the tag at byte %d (kind %d) holds %g where a whole number belongs', ...
           T.pos(i), T.kind(i), x);
  end
  x = fix (x);
end
