function s = qel_tag_latin1 (b)
%QEL_TAG_LATIN1  A FIFF text's bytes (Latin-1, as MNE-Python reads them) as host text.
%
%   s = qel_tag_latin1 (b): b a row of bytes (uint8 or char).  In MATLAB each byte is its
%   own character; in Octave, whose text is UTF-8, each byte above 127 is
%   its two-byte UTF-8 form, so that a text reads back as MNE-Python gives
%   it and a writer (qel_out_latin1) writes the same bytes again.
  s = char (b);
  b = double (b);
  hi = b > 127;
  if ~any (hi) || ~exist ('OCTAVE_VERSION', 'builtin')
    return;
  end
  n = numel (b) + sum (hi);
  at = (1:numel (b)) + [0, cumsum(hi(1:end - 1))];
  out = zeros (1, n);
  out(at) = b;
  out(at(hi)) = 192 + floor (b(hi) / 64);
  out(at(hi) + 1) = 128 + mod (b(hi), 64);
  s = char (out);
end
