function [data, done] = qel_src_oct_read (varargin)
%QEL_SRC_OCT_READ  A result read by the module qel_oct_read, where it is on the path.
%
%   have = qel_src_oct_read ()  whether qel_oct_read is on the path (Octave,
%   in a build that made it), once a session
%   [data, done] = qel_src_oct_read (cmd, ...)  qel_oct_read (cmd, ...);
%   done is false, and data [], when the module is not there, cannot open
%   a file by the name given (the host's own fopen may) or fails outside
%   qel_core's errors (memory does not hold the result, say): the caller's
%   own road then reads, and raises its errors.  qel_core errors of the
%   module (qel_core:pastEnd, ...) are rethrown.
%
%   Example:
%     [data, done] = qel_src_oct_read ('epochs', files, type, nchan, ntimes, cal, 1, pos, nep);
  persistent have
  if isempty (have)
    have = exist ('qel_oct_read', 'file') == 3;
  end
  if nargin == 0
    data = have;
    return;
  end
  data = [];
  done = false;
  if ~have
    return;
  end
  try
    data = qel_oct_read (varargin{:});
  catch err
    if strcmp (err.identifier, 'qel_core:fileOpen') || ~strncmp (err.identifier, 'qel_core:', 9)
      data = [];
      return;
    end
    rethrow (err);
  end
  done = true;
end
