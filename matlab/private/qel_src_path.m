function p = qel_src_path (F, host)
%QEL_SRC_PATH  A file name made absolute, as MNE-Python's writers make it.
%
%   p = qel_src_path (F): F with a leading ~ expanded, the current folder
%   put before a relative name, and empty and '.' parts left out, as
%   pathlib's Path (F).expanduser ().absolute () gives it (.. is kept).
%   On Windows the absolute names are X:\..., X:/... and
%   \\server\share\... (either slash), a name from the root (\... or
%   /...) takes the current folder's drive, and the parts are joined by
%   \; elsewhere an absolute name starts with /.
%
%   p = qel_src_path (F, host): the same on the host host describes, a
%   struct of pc (true for Windows), cwd (its current folder) and home
%   (its home folder), so that the rules of either are seen on any host.
  if nargin < 2
    home = getenv ('HOME');
    if ispc () && ~isempty (getenv ('USERPROFILE'))
      home = getenv ('USERPROFILE');
    end
    host = struct ('pc', ispc (), 'cwd', pwd (), 'home', home);
  end
  if ~host.pc
    p = F;
    if strncmp (p, '~', 1) && (numel (p) == 1 || p(2) == '/')
      p = [host.home, p(2:end)];
    end
    if ~strncmp (p, '/', 1)
      p = [host.cwd, '/', p];
    end
    p = ['/', join_parts(p, '/', '/')];
    return;
  end
  slash = '\/';
  p = F;
  if strncmp (p, '~', 1) && (numel (p) == 1 || any (p(2) == slash))
    p = [host.home, p(2:end)];
  end
  [drive, rest] = drive_of (p);
  if isempty (drive) || isempty (rest) || ~any (rest(1) == slash)
    % Relative, from the root of the current drive, or on a drive but
    % relative to its folder (X:name): the current folder's parts first.
    [cdrive, crest] = drive_of (host.cwd);
    if isempty (drive) && ~isempty (rest) && any (rest(1) == slash)
      drive = cdrive;
    elseif isempty (drive) || strcmpi (drive, cdrive)
      drive = cdrive;
      rest = [crest, '\', rest];
    end
  end
  p = [drive, '\', join_parts(rest, slash, '\')];
end

function [drive, rest] = drive_of (p)
  % A drive letter and colon, or \\server\share; '' for none.
  drive = '';
  rest = p;
  if numel (p) >= 2 && p(2) == ':' && isletter (p(1))
    drive = p(1:2);
    rest = p(3:end);
  elseif numel (p) > 2 && all (p(1:2) == '\' | p(1:2) == '/') && ~any (p(3) == '\/')
    parts = regexp (p(3:end), '[\\/]', 'split');
    if numel (parts) >= 2 && ~isempty (parts{2})
      drive = ['\\', parts{1}, '\', parts{2}];
      rest = ['\', strjoin(parts(3:end), '\')];
    end
  end
end

function s = join_parts (p, seps, sep)
  parts = regexp (p, ['[', regexprep(seps, '\\', '\\\\'), ']'], 'split');
  parts = parts(~cellfun ('isempty', parts) & ~strcmp (parts, '.'));
  s = strjoin (parts, sep);
end
