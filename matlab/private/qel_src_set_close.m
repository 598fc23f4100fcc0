function qel_src_set_close (parts)
%QEL_SRC_SET_CLOSE  Close the byte source of every part of a set (qel_src_set).
  for j = 1:numel (parts)
    if ~isempty (parts(j).src)
      qel_src_close (parts(j).src);
    end
  end
end
