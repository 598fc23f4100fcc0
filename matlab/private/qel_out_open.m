function W = qel_out_open (F, overwrite)
%QEL_OUT_OPEN  Start writing a file under a temporary name beside it.
%
%   W = qel_out_open (F, overwrite): W.fid writes big-endian into a new
%   temporary file W.tmp in the folder of W.place (for a name ending in
%   .gz, into a plain file in a folder of our own, compressed at the end);
%   qel_out_seal closes and checks it, qel_out_place puts it at W.place,
%   qel_out_abort removes it.  So F is either untouched or whole.  W.place
%   is F, or for a symbolic link (Octave) the file it points to: the link
%   stays and its file gets the new bytes, as MNE-Python writes through a
%   link (MATLAB cannot tell a link: it is replaced by the file there).
%   An existing F is qel_core:fileExists unless overwrite is true; a
%   folder that does not exist or cannot be written is qel_core:fileOpen.
  if ~ischar (F) || isempty (F) || size (F, 1) ~= 1
    error ('qel_core:badArgument', 'F must be a file name');
  end
  place = link_target (F);
  folder = fileparts (place);
  if isempty (folder)
    folder = '.';
  end
  if ~exist (folder, 'dir')
    error ('qel_core:fileOpen', 'cannot write %s: the folder %s does not exist', F, folder);
  end
  if exist (place, 'dir')
    error ('qel_core:fileOpen', 'cannot write %s: it is a folder', F);
  end
  if exist (place, 'file') && ~overwrite
    error ('qel_core:fileExists', '%s exists; pass ''overwrite'', true to replace it', F);
  end
  [~, base] = fileparts (tempname ());
  W = struct ('target', F, 'place', place, 'tmp', fullfile (folder, ['.', base, '.qel-part']), ...
              'plain', '', 'fid', -1, 'gz', numel (F) > 3 && strcmpi (F(end - 2:end), '.gz'));
  path = W.tmp;
  if W.gz
    % gzip takes its names on a command line: it only ever sees ours.
    d = tempname ();
    if any (d == '''')
      error ('qel_core:badGzip', 'the temporary folder %s has a quote in its name', d);
    end
    mkdir (d);
    W.plain = fullfile (d, 'data.fif');
    path = W.plain;
  end
  W.fid = fopen (path, 'w', 'ieee-be');
  if W.fid < 0
    if W.gz
      rmdir (fileparts (W.plain));
    end
    error ('qel_core:fileOpen', 'cannot write in the folder of %s', F);
  end
  if W.gz
    % The folder of F must take a file too, before any work is done.
    fid = fopen (W.tmp, 'w');
    if fid < 0
      fclose (W.fid);
      delete (W.plain);
      rmdir (fileparts (W.plain));
      error ('qel_core:fileOpen', 'cannot write in the folder of %s', F);
    end
    fclose (fid);
  end
end

function place = link_target (F)
  % The file a symbolic link names (its folder's, when relative), or F.
  place = F;
  if ~exist ('OCTAVE_VERSION', 'builtin')
    return;
  end
  [s, err] = lstat (F);
  if err ~= 0 || ~S_ISLNK (s.mode)
    return;
  end
  [real, err] = canonicalize_file_name (F);
  if err == 0
    place = real;
    return;
  end
  [to, err] = readlink (F);                   % a link to a file not yet there
  if err == 0
    if ~is_absolute (to)
      to = fullfile (fileparts (F), to);
    end
    place = to;
  end
end

function yes = is_absolute (p)
  yes = ~isempty (p) && (p(1) == '/' || p(1) == '\' || (numel (p) > 1 && p(2) == ':'));
end
