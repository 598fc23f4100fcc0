function v = qel_opt_flag (v, what)
%QEL_OPT_FLAG  An option that is true or false, as logical.
%
%   v = qel_opt_flag (v, what): a logical or numeric scalar that is
%   not NaN, as logical (any nonzero number is true); anything else is
%   qel_core:badArgument naming option what.
  if ~(islogical (v) || isnumeric (v)) || ~isscalar (v) || isnan (double (v))
    error ('qel_core:badArgument', '%s must be true or false', what);
  end
  v = logical (v);
end
