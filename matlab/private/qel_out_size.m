function n = qel_out_size (path)
%QEL_OUT_SIZE  The size in bytes of a file on disk, or -1 when it cannot be read.
%
%   n = qel_out_size (path): what the file holds now, for checking that every
%   byte written reached the disk (a full disk can lose the last buffer
%   without any error from fwrite or fclose).
  n = -1;
  if exist ('OCTAVE_VERSION', 'builtin')
    [s, err] = stat (path);                   % no pattern matching, as dir does
    if err == 0
      n = s.size;
    end
  else
    d = dir (path);
    if numel (d) == 1 && ~d.isdir
      n = d.bytes;
    end
  end
end
