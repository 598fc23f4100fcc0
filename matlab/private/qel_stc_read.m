function s = qel_stc_read (file, fmt)
%QEL_STC_READ  One .stc or .w file: vertices, data, tmin, tstep.
%
%   s = qel_stc_read (file, 'stc'): as MNE-Python's _read_stc: tmin and
%   tstep (stored in ms as float32) in seconds, vertices a 1 x n row
%   (0-based, uint32 widened), data n x times (float32 widened).
%   s = qel_stc_read (file, 'w'): a w file, one time point: a 2-byte
%   gap, a 3-byte count, then a 3-byte vertex and a float32 per vertex;
%   tmin and tstep [] (the caller sets them as MNE-Python does).
%   A file too short for what it declares is qel_core:badFile.
  if exist (file, 'dir') == 7
    error ('qel_core:fileOpen', 'cannot open %s: it is a folder', file);
  end
  fid = fopen (file, 'r', 'ieee-be');
  if fid < 0
    error ('qel_core:fileOpen', 'cannot open %s', file);
  end
  closer = onCleanup (@() fclose (fid));
  if strcmp (fmt, 'w')
    s = read_w (fread (fid, [1, Inf], '*uint8'), file);
  else
    s = read_stc (fid, file);
  end
end

function s = read_stc (fid, file)
  % The head from its bytes, the data by fread in one pass (big-endian
  % floats widened there: no copy of the bytes to turn).
  fseek (fid, 0, 'eof');
  len = ftell (fid);
  fseek (fid, 0, 'bof');
  b = fread (fid, [1, min(len, 16)], '*uint8');
  if len >= 16
    nv = double (be (b(9:12), 'uint32'));
    fseek (fid, 12, 'bof');
    b = [b(1:12), fread(fid, [1, min(len - 12, 4 * nv + 4)], '*uint8')];
  end
  if len < 16
    error ('qel_core:badFile', '%s is %d bytes long; an .stc file has at least 16', file, len);
  end
  head = be (b(1:8), 'single');
  nv = double (be (b(9:12), 'uint32'));
  if len < 16 + 4 * nv
    error ('qel_core:badFile', '%s: %d vertices need bytes 12 to %d, past its end (%d bytes)', ...
           file, nv, 15 + 4 * nv, len);
  end
  nt = double (be (b(13 + 4 * nv:16 + 4 * nv), 'uint32'));
  need = 16 + 4 * nv + 4 * nv * nt;
  % MNE-Python's own check of the size, and then the data must be there.
  if nv > 0 && (nt == 0 || mod (floor (len / 4) - 4 - nv, nv * nt) ~= 0 || need > len)
    error ('qel_core:badFile', '%s: %d vertices x %d times need %d bytes; the file has %d', ...
           file, nv, nt, need, len);
  end
  s.tmin = double (head(1)) / 1000;
  s.tstep = double (head(2)) / 1000;
  s.vertices = reshape (double (be (b(13:12 + 4 * nv), 'uint32')), 1, []);
  if nv == 0
    s.data = zeros (0, nt);                   % MNE-Python reads no data then
  else
    fseek (fid, 16 + 4 * nv, 'bof');
    s.data = fread (fid, [nv, nt], 'float32=>double');
    if ~isequal (size (s.data), [nv, nt])
      error ('qel_core:badFile', '%s: its data could not be read whole', file);
    end
  end
end

function s = read_w (b, file)
  len = numel (b);
  if len < 5
    error ('qel_core:badFile', '%s is %d bytes long; a w file has at least 5', file, len);
  end
  nv = three (b(3:5));
  if len < 5 + 7 * nv
    error ('qel_core:badFile', '%s: %d vertices need %d bytes; the file has %d', file, nv, 5 + 7 * nv, len);
  end
  r = reshape (double (b(6:5 + 7 * nv)), 7, nv);
  s.tmin = [];
  s.tstep = [];
  s.vertices = r(1, :) * 65536 + r(2, :) * 256 + r(3, :);
  s.data = reshape (double (be (uint8 (r(4:7, :)), 'single')), [], 1);
end

function n = three (b)
  b = double (b);
  n = b(1) * 65536 + b(2) * 256 + b(3);
end

function v = be (b, cls)
  % Big-endian words: the bytes of each turned by one index (swapbytes
  % costs some ms a call in Octave).
  persistent little
  if isempty (little)
    [~, ~, endian] = computer ();
    little = endian == 'L';
  end
  if little
    b = reshape (b, 4, []);
    b = b(4:-1:1, :);
  end
  v = typecast (b(:).', cls);
end
