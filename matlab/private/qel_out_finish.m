function qel_out_finish (W)
%QEL_OUT_FINISH  Put a file written through qel_out_open in its place.
%
%   qel_out_finish (W): closes W.fid, compresses a .gz target, and renames
%   the temporary file to W.target (replacing a file there).  On any error
%   the temporary files are removed and W.target is as it was.
  try
    if fclose (W.fid) ~= 0
      error ('qel_core:writeFailed', 'cannot finish writing %s', W.target);
    end
    if W.gz
      copy_bytes (qel_gzip (W.plain, 'compress'), W.tmp, W.target);
    end
    if exist ('OCTAVE_VERSION', 'builtin')
      [err, msg] = rename (W.tmp, W.target);   % no shell: any name is safe
      if err ~= 0
        error ('qel_core:writeFailed', 'cannot rename the written file to %s: %s', W.target, msg);
      end
    else
      [ok, msg] = movefile (W.tmp, W.target, 'f');
      if ~ok
        error ('qel_core:writeFailed', 'cannot rename the written file to %s: %s', W.target, msg);
      end
    end
  catch err
    W.fid = -1;
    qel_out_abort (W);
    rethrow (err);
  end
  W.fid = -1;                                 % closed above
  qel_out_abort (W);                          % the folder of a .gz's plain file
end

function copy_bytes (from, to, target)
  fid = fopen (from, 'r');
  z = fread (fid, Inf, '*uint8');
  fclose (fid);
  fid = fopen (to, 'w');
  n = -1;
  if fid >= 0
    n = fwrite (fid, z, 'uint8');
    n = n - (fclose (fid) ~= 0);
  end
  if n ~= numel (z)
    error ('qel_core:writeFailed', 'cannot write %s: the disk may be full', target);
  end
end
