function qel_out_single_check (X, cals, what, names, rows, cols)
%QEL_OUT_SINGLE_CHECK  Warn of values that float32 samples make infinite.
%
%   qel_out_single_check (X, cals, what, names): X channels x times (x
%   epochs) as given, written as single after division by cals (one per
%   row); a finite value beyond float32's range, which the file would hold
%   as Inf, is a qel_core:floatOverflow warning naming what, the first
%   such value's channel (names) and place, and how many there are.  Looked
%   at a block of columns at a time.
%
%   qel_out_single_check (X, cals, what, names, rows, cols): of
%   X(rows, cols) only, without a copy of it.
  X = reshape (X, size (X, 1), []);
  if nargin < 5
    rows = 1:size (X, 1);
    cols = 1:size (X, 2);
  end
  if exist ('qel_encode', 'file') == 3 && (isa (X, 'double') || isa (X, 'single')) && isreal (X) && ~isempty (cols) && isequal (cols, cols(1):cols(end))
    % One pass of the module over the values, none copied.
    s = qel_encode (1, X, double (rows), cols(1), cols(end), double (cals(:)), [1, 0, 0]);
    count = s(1);
    first = s(2:3);
  else
    [count, first] = scan (X, cals, rows, cols);
  end
  if count > 0
    qel_err_warn ('qel_core:floatOverflow', ['%s: %d value(s) are beyond the range of float32 samples and read back ', ...
              'as Inf, the first on channel ''%s'' (column %d)'], what, count, names{first(1)}, first(2));
  end
end

function [count, first] = scan (X, cals, rows, cols)
  lim = double (realmax ('single'));
  n = numel (rows);
  m = numel (cols);
  step = max (1, floor (2 ^ 20 / max (n, 1)));
  count = 0;
  first = [];
  for a = 1:step:m
    at = cols(a:min (a + step - 1, m));
    x = double (X(rows, at));
    over = isfinite (x) & abs (bsxfun (@rdivide, x, cals(:))) > lim;
    k = nnz (over);
    if k > 0 && isempty (first)
      [r, c] = find (over, 1);
      first = [r, a + c - 1];
    end
    count = count + k;
  end
end
