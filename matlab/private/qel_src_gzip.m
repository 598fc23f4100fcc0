function out = qel_src_gzip (in, how)
%QEL_SRC_GZIP  Compress a file of our own making to in.gz, or decompress one.
%
%   out = qel_src_gzip (in, 'compress') writes in.gz beside in;
%   out = qel_src_gzip (in, 'decompress') writes in without its .gz.  in must
%   be a name of our own making in a fresh temporary folder: in Octave gzip
%   runs as a shell command on it (Octave's own gzip functions change the
%   working folder while they run, which drops relative folders from the
%   load path), and a quote in it is refused.  A failure is
%   qel_core:badGzip.
  squeeze = strcmp (how, 'compress');
  if squeeze
    out = [in, '.gz'];
  else
    out = in(1:end - 3);
  end
  if exist ('OCTAVE_VERSION', 'builtin')
    if any (in == '''')
      error ('qel_core:badGzip', 'the temporary folder %s has a quote in its name', fileparts (in));
    end
    flags = '-dc';
    if squeeze
      flags = '-c';
    end
    [status, msg] = system (sprintf ('gzip %s ''%s'' 2>&1 > ''%s''', flags, in, out));   % its messages to msg
    if status ~= 0
      error ('qel_core:badGzip', 'gzip exited with status %d %s', status, strtrim (msg));
    end
  elseif squeeze
    gzip (in, fileparts (in));
  else
    gunzip (in, fileparts (in));
  end
end
