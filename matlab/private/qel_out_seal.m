function W = qel_out_seal (W)
%QEL_OUT_SEAL  Close a file begun by qel_out_open and check it reached the disk whole.
%
%   W = qel_out_seal (W): closes W.fid (W.fid is -1 after), checks that the
%   file on disk holds every byte written (its size against the position
%   written to: a full disk can drop the last buffer while fwrite, fclose
%   and ferror report nothing), and for a .gz target compresses it into
%   W.tmp and removes the scratch folder.  A short file is
%   qel_core:writeFailed; W.place is not touched here (qel_out_place puts
%   W.tmp there).  The caller aborts W on an error.
  pos = ftell (W.fid);
  st = fclose (W.fid);
  W.fid = -1;
  path = W.tmp;
  if W.gz
    path = W.plain;
  end
  check (st, path, pos, W.target);
  if W.gz
    z = qel_src_gzip (W.plain, 'compress');
    n = qel_out_size (z);
    fid = fopen (z, 'r');
    bytes = fread (fid, Inf, '*uint8');
    fclose (fid);
    fid = fopen (W.tmp, 'w');
    if fid < 0
      error ('qel_core:writeFailed', 'cannot write %s: the temporary %s cannot be opened', W.target, W.tmp);
    end
    fwrite (fid, bytes, 'uint8');
    check (fclose (fid), W.tmp, n, W.target);
    delete (W.plain);
    delete (z);
    rmdir (fileparts (W.plain));
    W.plain = '';
  end
end

function check (st, path, pos, target)
  n = qel_out_size (path);
  if st ~= 0 || n ~= pos
    error ('qel_core:writeFailed', 'cannot write %s: %d of its %d bytes reached the disk (the disk may be full)', ...
           target, max (n, 0), pos);
  end
end
