function [E, R] = qel_ft_file (filename, want, read_sets)
%QEL_FT_FILE  A file's FieldTrip header, events and walked layout, kept between calls.
%
%   [E, R] = qel_ft_file (filename, want, read_sets)
%
%   want is 'header', 'data' or 'event'.  E has kind ('raw', 'epochs' or
%   'evoked'), hdr, n_times and info; with want 'event', event; for epochs
%   and evoked sets, flat (channels x samples, the trials end to end).
%   For raw data and want 'data' or 'event', R is the recording with every
%   part's source open again (close it with qel_raw_close); else R is [].
%   read_sets (filename, kind) reads an epochs or evoked file whole, as
%   stored (the public readers, which a private file does not call).
%
%   FieldTrip calls its data function once per trial, so the walked
%   layout of the last few files is kept, with no file held open between
%   calls.  An entry is used only while its absolute name and, for every
%   part, the size, modification time and first bytes are unchanged.

  persistent cache
  if isempty (cache)
    cache = struct ('key', {}, 'stamp', {}, 'E', {}, 'R', {});
  end
  key = qel_src_path (filename);
  hit = find (strcmp ({cache.key}, key), 1);
  if ~isempty (hit) && ~isequal (stamp_of (cache(hit).R, key), cache(hit).stamp)
    cache(hit) = [];
    hit = [];
  end
  if isempty (hit)
    [E, Rc, st] = walk (filename, key, read_sets);
    cache = [struct('key', key, 'stamp', {st}, 'E', E, 'R', Rc), cache];
    % A few files: a pipeline that alternates between runs keeps them all.
    cache = cache(1:min (end, 4));
  elseif hit > 1
    cache = cache([hit, 1:hit - 1, hit + 1:end]);
  end
  E = cache(1).E;
  R = [];
  if ~strcmp (E.kind, 'raw') || strcmp (want, 'header')
    return;
  end
  R = reopen (cache(1).R);
  if strcmp (want, 'event') && isempty (E.event)
    try
      E.event = qel_ft_event (R, E.hdr);
    catch err
      qel_raw_close (R);
      rethrow (err);
    end
    cache(1).E.event = E.event;
  end
end

function [E, Rc, st] = walk (filename, key, read_sets)
  R = qel_raw_open (filename, 'any');
  closer = onCleanup (@() qel_raw_close (R));
  E = struct ('kind', qel_ft_kind (R), 'hdr', [], 'n_times', 0, 'info', [], 'event', [], 'flat', []);
  if strcmp (E.kind, 'raw')
    E.hdr = qel_ft_header (R);
    E.n_times = R.n_times;
  else
    X = read_sets (filename, E.kind);
    [E.hdr, E.flat, E.event] = qel_ft_sets (E.kind, X);
    E.n_times = size (E.flat, 2);
  end
  E.info = E.hdr.orig;
  Rc = R;
  for j = 1:numel (Rc.parts)
    Rc.parts(j).src.fid = -1;
    Rc.parts(j).src.tmp = '';
  end
  st = stamp_of (Rc, key);
end

function R = reopen (Rc)
  % The sources again, each checked to be the length walked.
  R = Rc;
  for j = 1:numel (R.parts)
    try
      src = qel_src_open (Rc.parts(j).src.name);
    catch err
      qel_src_set_close (R.parts(1:j - 1));
      rethrow (err);
    end
    R.parts(j).src = src;
    if src.len ~= Rc.parts(j).src.len
      qel_src_set_close (R.parts(1:j));
      error ('qel_core:fileOpen', 'qel_fieldtrip: %s changed while it was read (%d bytes, then %d)', ...
             src.name, Rc.parts(j).src.len, src.len);
    end
  end
end

function st = stamp_of (Rc, key)
  % Size, modification time and first 64 bytes of every part: a file
  % written again within the clock's resolution still differs in its id.
  names = {key};
  if ~isempty (Rc)
    later = Rc.parts(2:end);
    names = [names, cellfun(@qel_src_path, {later.name}, 'UniformOutput', false)];
  end
  st = cell (numel (names), 3);
  for j = 1:numel (names)
    d = dir (names{j});
    if numel (d) ~= 1 || d.isdir
      st = {NaN};
      return;
    end
    st(j, 1:2) = {d.bytes, d.datenum};
    fid = fopen (names{j}, 'r');
    if fid < 0
      st = {NaN};
      return;
    end
    st{j, 3} = fread (fid, 64, '*uint8');
    fclose (fid);
  end
end
