function qel_trans_write (W, T)
%QEL_TRANS_WRITE  A -trans.fif file: the file's tags around one transform tag.
  qel_out_fiff (W, 'start');
  qel_out_trans (W, T);
  qel_out_fiff (W, 'end');
end
