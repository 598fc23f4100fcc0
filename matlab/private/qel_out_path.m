function p = qel_out_path (F)
%QEL_OUT_PATH  A file name made absolute, as MNE-Python's writers make it.
%
%   p = qel_out_path (F): F with a leading ~ expanded, the current folder
%   put before a relative name, and empty and '.' parts left out, as
%   pathlib's Path (F).expanduser ().absolute () gives it (.. is kept).
  p = F;
  if strncmp (p, '~', 1) && (numel (p) == 1 || p(2) == '/')
    p = [getenv('HOME'), p(2:end)];
  end
  if ~strncmp (p, '/', 1)
    p = [pwd(), '/', p];
  end
  parts = strsplit (p, '/');
  parts = parts(~cellfun ('isempty', parts) & ~strcmp (parts, '.'));
  p = ['/', strjoin(parts, '/')];
end
