function [y, prec, width] = qel_out_encode (X, rows, c0, c1, f, how)
%QEL_OUT_ENCODE  Samples as a file holds them: divided or multiplied by a factor per row, cast.
%
%   [y, prec, width] = qel_out_encode (X, rows, c0, c1, f, how): rows
%   rows (1-based) of columns c0 to c1 of X (a real double or single
%   array, its dimensions after the first taken as columns), each value
%   divided by (how(2) == 0) or multiplied by (how(2) == 1) f(r) of its
%   row, then cast to the file's type how(1): 1 float32, 2 float64, 3
%   int32, 4 int16 (int32 and int16 truncated towards zero); how(3) == 1
%   gives the values row by row (a FIFF matrix), 0 column by column (a
%   raw buffer).  fwrite (fid, y, prec) on a big-endian file writes them:
%   with the module qel_encode on the path y holds their bit patterns as
%   uint32 words (uint16 for int16; a float64 as two words), made in one
%   pass; without it, the values in the type's class: the same bytes once
%   written.  width is the bytes of one element of y.
  persistent module
  if isempty (module)
    module = exist ('qel_encode', 'file') == 3;
  end
  if module
    y = qel_encode (2, X, rows, c0, c1, f, how);
    if how(1) == 4
      prec = 'uint16';
      width = 2;
    else
      prec = 'uint32';
      width = 4;
    end
    return;
  end
  X = reshape (X, size (X, 1), []);
  x = double (X(rows, c0:c1));
  if how(2) == 1
    x = bsxfun (@times, x, f(:));
  else
    x = bsxfun (@rdivide, x, f(:));
  end
  precs = {'float32', 'float64', 'int32', 'int16'};
  classes = {'single', 'double', 'int32', 'int16'};
  widths = [4, 8, 4, 2];
  t = how(1);
  if t >= 3
    x = fix (x);
  end
  y = cast (x, classes{t});
  if how(3) == 1
    y = y.';
  end
  prec = precs{t};
  width = widths(t);
end
