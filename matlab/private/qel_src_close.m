function qel_src_close (src)
%QEL_SRC_CLOSE  Close a byte source opened by qel_src_open.
  if src.fid >= 0
    fclose (src.fid);
  end
  if ~isempty (src.tmp)
    delete (src.tmp);
    rmdir (fileparts (src.tmp));
  end
end
