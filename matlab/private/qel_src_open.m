function src = qel_src_open (F)
%QEL_SRC_OPEN  A byte source for the readers: a uint8 array or a file.
%
%   src = qel_src_open (F)
%
%   F is the bytes of a FIFF file (a uint8 vector) or a file name; a name
%   ending in .gz is decompressed into a temporary file first.  src.bytes
%   holds the bytes (uint8 row) or is empty for a file, which is then read
%   in windows through src.fid.  Close it with qel_src_close.

  src = struct ('name', '', 'bytes', [], 'fid', -1, 'len', 0, 'tmp', '');
  if isa (F, 'uint8')
    if ~isvector (F) && ~isempty (F)
      error ('qel_core:badArgument', 'F must be a file name or a uint8 vector of file bytes');
    end
    src.name = '<bytes>';
    src.bytes = reshape (F, 1, []);
    src.len = numel (F);
    return;
  end
  if ~ischar (F) || isempty (F) || size (F, 1) ~= 1
    error ('qel_core:badArgument', 'F must be a file name or a uint8 vector of file bytes');
  end
  src.name = F;
  if exist (F, 'dir') == 7
    error ('qel_core:fileOpen', 'cannot open %s: it is a folder', F);
  end
  path = F;
  if numel (F) > 3 && strcmpi (F(end-2:end), '.gz')
    path = gunzip_to_temp (F);
    src.tmp = path;
  end
  fid = fopen (path, 'r', 'native');      % bytes as they are (qel_src_read reads uint64 runs)
  if fid < 0
    if ~isempty (src.tmp)
      delete (src.tmp);
    end
    error ('qel_core:fileOpen', 'cannot open %s', F);
  end
  src.fid = fid;
  fseek (fid, 0, 'eof');
  src.len = ftell (fid);
  fseek (fid, 0, 'bof');
end

function out = gunzip_to_temp (F)
  % gunzip hands its file name to a shell command on some hosts, so it only
  % ever sees a name of our own making: copy the compressed bytes to a fresh
  % temporary file first.
  fid = fopen (F, 'r');
  if fid < 0
    error ('qel_core:fileOpen', 'cannot open %s', F);
  end
  z = fread (fid, Inf, '*uint8');
  fclose (fid);
  dir = tempname ();
  mkdir (dir);
  gz = fullfile (dir, 'data.fif.gz');
  fid = fopen (gz, 'w');
  fwrite (fid, z, 'uint8');
  fclose (fid);
  clear z;
  out = fullfile (dir, 'data.fif');
  try
    qel_src_gzip (gz, 'decompress');
  catch err
    delete (gz);
    if exist (out, 'file')
      delete (out);
    end
    rmdir (dir);
    error ('qel_core:badGzip', 'cannot decompress %s: %s', F, err.message);
  end
  delete (gz);
  if ~exist (out, 'file')
    rmdir (dir);
    error ('qel_core:badGzip', 'cannot decompress %s', F);
  end
end
