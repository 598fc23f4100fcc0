function T = qel_trans_check (T, what)
%QEL_TRANS_CHECK  A transform to be written, checked: from, to, trans.
%
%   T = qel_trans_check (T, what): T a struct with from and to (whole
%   int32 frame codes) and trans (a real, finite 4 x 4 that LU
%   factorisation can invert, as the inverse the tag holds needs); what
%   names it in the messages.  Else qel_core:badArgument or
%   qel_core:badValue.  T is given back with its values double.
  if ~isstruct (T) || ~isscalar (T) || ~all (isfield (T, {'from', 'to', 'trans'}))
    error ('qel_core:badArgument', '%s must be a struct with from, to and trans (as qel_read_trans gives it)', what);
  end
  for f = {'from', 'to'}
    v = T.(f{1});
    if ~isnumeric (v) || ~isreal (v) || ~isscalar (v) || ~isfinite (v) || v ~= fix (v) || abs (v + 0.5) > 2 ^ 31
      error ('qel_core:badValue', '%s.%s must be a whole int32 frame code', what, f{1});
    end
    T.(f{1}) = double (v);
  end
  M = T.trans;
  if ~isnumeric (M) || ~isreal (M) || ~isequal (size (M), [4, 4]) || ~all (isfinite (M(:)))
    error ('qel_core:badValue', '%s.trans must be a real, finite 4 x 4 matrix', what);
  end
  M = double (M);
  [~, U] = lu (M);
  if any (diag (U) == 0)
    error ('qel_core:badValue', '%s.trans is singular: the file holds its inverse too', what);
  end
  T.trans = M;
end
