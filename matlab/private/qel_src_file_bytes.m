function bytes = qel_src_file_bytes (F)
%QEL_SRC_FILE_BYTES  The whole of a small file (a text file), as a uint8 row.
%
%   bytes = qel_src_file_bytes (F): a folder, or a name that cannot be
%   opened, is qel_core:fileOpen naming F.
  if exist (F, 'dir') == 7
    error ('qel_core:fileOpen', 'cannot open %s: it is a folder', F);
  end
  fid = fopen (F, 'r');
  if fid < 0
    error ('qel_core:fileOpen', 'cannot open %s', F);
  end
  bytes = fread (fid, [1, Inf], '*uint8');
  fclose (fid);
end
