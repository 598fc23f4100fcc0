function v = qel_tag_number (B, p, type, size)
%QEL_TAG_NUMBER  The first value of a numeric tag, decoded by its own type.
%
%   v = qel_tag_number (B, p, type, size): the tag at position p of the
%   bytes B, of FIFF type type and size bytes.  As MNE-Python, the value
%   is decoded by the tag's type (an int32 first-time tag is a whole
%   number, not a float's bits), as a double; [] when the type is not a
%   number type or the tag is too short for one value.
  C = qel_codes ();
  [w, to_double] = qel_sample_type (type);
  if (to_double == 0 && type ~= C.FIFFT_DOUBLE) || size < w
    v = [];
    return;
  end
  if p < 0 || p + C.TAG_HEADER + w > numel (B)
    error ('qel_core:pastEnd', 'the tag at byte %d needs bytes past the %d at hand', p, numel (B));
  end
  b = B(p + C.TAG_HEADER + 1:p + C.TAG_HEADER + w);
  if type == C.FIFFT_DOUBLE
    v = qel_be_double (b);
  else
    [~, ~, run] = qel_sample_type (type);
    v = double (qel_core (run, b, 1));
  end
end
