function qel_out_string (W, kind, text)
%QEL_OUT_STRING  A string tag (Latin-1, no NUL); none for empty text, as
%  MNE-Python writes none.
  C = qel_codes ();
  if ~isempty (text)
    qel_out_tag (W, kind, C.FIFFT_STRING, double (text), 'uint8', 1);
  end
end
