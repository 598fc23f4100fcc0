function qel_out_string (W, kind, text)
%QEL_OUT_STRING  A string tag, in Latin-1 as MNE-Python writes one; none
%  for empty text, as MNE-Python writes none.
%
%   qel_out_string (W, kind, text): text as qel_out_latin1 takes it (the
%   writers' plans have refused what Latin-1 cannot hold, by name).
  C = qel_tag_codes ();
  if ~isempty (text)
    bytes = qel_out_latin1 (text, sprintf ('the text of tag %d', kind));
    qel_out_tag (W, kind, C.FIFFT_STRING, double (bytes), 'uint8', 1);
  end
end
