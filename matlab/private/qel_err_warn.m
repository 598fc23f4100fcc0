function qel_err_warn (id, fmt, varargin)
%QEL_ERR_WARN  A warning in the name of the reader function that was called.
%
%   qel_err_warn (id, fmt, ...) is warning (id, fmt, ...) with the message
%   opened by the name of the outermost function of the stack that is one
%   of this folder's public functions, as their errors are (qel_err_rethrow).
%   Warnings are rare, so the name is looked up only when one is raised.
  here = fileparts (fileparts (mfilename ('fullpath')));
  name = 'qel_core';
  s = dbstack ('-completenames');
  for k = numel (s):-1:1
    [d, f] = fileparts (s(k).file);
    if strcmp (d, here)
      name = f;
      break;
    end
  end
  warning (id, '%s: %s', name, sprintf (fmt, varargin{:}));
end
