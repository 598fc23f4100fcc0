function qel_raw_close (R)
%QEL_RAW_CLOSE  Close every byte source of a recording.
  qel_src_set_close (R.parts);
end
