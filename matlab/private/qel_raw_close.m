function qel_raw_close (R)
%QEL_RAW_CLOSE  Close every byte source of a recording.
  for j = 1:numel (R.parts)
    if ~isempty (R.parts(j).src)
      qel_src_close (R.parts(j).src);
    end
  end
end
