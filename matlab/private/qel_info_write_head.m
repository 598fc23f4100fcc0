function qel_info_write_head (W, info, data_type, reset_range)
%QEL_INFO_WRITE_HEAD  The head of a measurement file: every writer's first tags.
%
%   qel_info_write_head (W, info, data_type, reset_range): the file's
%   opening tags (qel_out_fiff), the measurement block's start and its
%   block id, and the measurement info (qel_info_write, which takes
%   data_type and reset_range).  The writer then adds its data and ends the
%   measurement block and the file.
  C = qel_tag_codes ();
  qel_out_fiff (W, 'start');
  qel_out_block (W, C.FIFFB_MEAS, 'start');
  qel_out_id (W, C.FIFF_BLOCK_ID);
  qel_info_write (W, info, data_type, reset_range);
end
