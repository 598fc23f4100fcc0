function qel_close_recording (R)
%QEL_CLOSE_RECORDING  Close every byte source of a recording.
  for j = 1:numel (R.parts)
    if ~isempty (R.parts(j).src)
      qel_src_close (R.parts(j).src);
    end
  end
end
