function f = qel_filt_freqs (f, what)
%QEL_FILT_FREQS  A frequency argument in Hz: [] (MNE's None) or finite reals, as a row.
%
%   f = qel_filt_freqs (f, what): anything else is qel_core:badArgument
%   naming what and the value.
  if isempty (f) && isnumeric (f)
    f = [];
    return;
  end
  if ~isnumeric (f) || ~isreal (f) || ~isvector (f) || any (~isfinite (f))
    error ('qel_core:badArgument', '%s must be [] or frequencies in Hz, not %s', what, qel_opt_value_text (f));
  end
  f = double (reshape (f, 1, []));
end
