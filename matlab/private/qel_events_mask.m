function ev = qel_events_mask (ev, mask, mask_type)
%QEL_EVENTS_MASK  MNE-Python's _mask_trigs: mask the values, drop non-steps.
%
%   ev is n x 3 (values in columns 2 and 3, whole and 0 or more); mask is
%   [] or an int64; mask_type 'and' keeps the mask's bits, 'not_and' clears
%   them.  Rows whose two values then agree are dropped (always, as there).
  if isempty (ev)
    return;
  end
  if ~isempty (mask)
    m = typecast (int64 (mask), 'uint64');     % two's complement, as numpy's int64
    if strcmp (mask_type, 'not_and')
      m = bitcmp (m);
    end
    v = ev(:, 2:3);
    neg = v < 0;
    u = uint64 (abs (v));
    u(neg) = bitcmp (u(neg)) + 1;              % negative values in two's complement
    r = bitand (u, m);
    out = double (r);
    hi = r >= uint64 (9223372036854775808);
    out(hi) = -double (bitcmp (r(hi)) + 1);
    ev(:, 2:3) = out;
  end
  ev = ev(ev(:, 2) ~= ev(:, 3), :);
end
