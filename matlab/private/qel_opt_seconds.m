function t = qel_opt_seconds (x, what, empty_ok)
%QEL_OPT_SECONDS  A time argument in seconds, as double.
%
%   t = qel_opt_seconds (x, what, empty_ok): x as double when it is a
%   real finite scalar; [] when x is an empty number and empty_ok is true
%   (an option left at its default).  Anything else is qel_core:badArgument,
%   naming the argument as what.
  if empty_ok && isempty (x) && isnumeric (x)
    t = [];
    return;
  end
  if ~isnumeric (x) || ~isreal (x) || ~isscalar (x) || ~isfinite (x)
    error ('qel_core:badArgument', '%s must be a finite time in seconds', what);
  end
  t = double (x);
end
