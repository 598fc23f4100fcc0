function qel_label_write (W, P)
%QEL_LABEL_WRITE  A label file's bytes (qel_label_check's P.text) through W.
  qel_out_count (W, fwrite (W.fid, P.text, 'uint8'), numel (P.text));
end
