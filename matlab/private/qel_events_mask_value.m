function m = qel_events_mask_value (m)
%QEL_EVENTS_MASK_VALUE  A trigger mask: [] or a whole number in int64.
  if isempty (m) && isnumeric (m)
    m = [];
    return;
  end
  if ~isnumeric (m) || ~isreal (m) || ~isscalar (m) || ~isfinite (m) || m ~= fix (m) || ...
     m < -9223372036854775808 || m >= 9223372036854775808
    error ('qel_core:badArgument', 'mask must be an integer or []');
  end
  m = int64 (m);
end
