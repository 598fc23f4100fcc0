function qel_err_rethrow (err, name)
%QEL_ERR_RETHROW  An error from below a reader function, rethrown in its name.
%
%   qel_err_rethrow (err, name): the public functions catch what their layers
%   raise and rethrow it here, so that a qel_core: error names the function
%   the user called once, whichever layer found the fault.  Other errors
%   pass unchanged.
  if strncmp (err.identifier, 'qel_core:', 9) && ~strncmp (err.message, [name, ': '], numel (name) + 2)
    err = struct ('message', [name, ': ', err.message], 'identifier', err.identifier, 'stack', err.stack);
  end
  rethrow (err);
end
