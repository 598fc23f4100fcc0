function overwrite = qel_opt_overwrite (n, args, usage, fname, F)
%QEL_OPT_OVERWRITE  The inputs of a writer of one object: its count, 'overwrite', the name.
%
%   overwrite = qel_opt_overwrite (nargin, varargin, usage, fname) checks
%   that a writer fname (F, X, ...) got its two inputs and reads its only
%   option, 'overwrite' (false by default).  With F, F must also be one
%   file name (writers whose name is checked with the object pass none).
  if n < 2
    error ('qel_core:badArgument', '%s: %s (%d inputs given)', fname, usage, n);
  end
  opt = qel_opt_parse (struct ('overwrite', false), args, usage);
  overwrite = qel_opt_flag (opt.overwrite, 'overwrite');
  if nargin > 4 && (~ischar (F) || isempty (F) || size (F, 1) ~= 1)
    error ('qel_core:badArgument', 'F must be a file name');
  end
end
