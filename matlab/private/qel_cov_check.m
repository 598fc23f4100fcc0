function cov = qel_cov_check (cov, what)
%QEL_COV_CHECK  A covariance to be written, checked: as qel_read_cov gives it.
%
%   cov = qel_cov_check (cov, what): cov has data (dim x dim, or a 1 x dim
%   row for a diagonal covariance; real), names (a cell of dim channel
%   names, or none), bads (a cell of names), nfree (a whole number; -1 or
%   0: not written), projs (qel_proj_check), and may have kind (default
%   the noise covariance's), eig and eigvec (both or neither; eigvec
%   n x dim), method (text) and loglik (a number); what names it in the
%   messages.  Else qel_core:badArgument, text beyond Latin-1
%   qel_core:badValue.  Given back with dim and diag set from data, as a
%   Covariance sets them, names and bads rows in Latin-1, and the
%   optional fields [] where absent.
  C = qel_tag_codes ();
  need = {'data', 'names', 'bads', 'nfree', 'projs'};
  if ~isstruct (cov) || ~isscalar (cov) || ~all (isfield (cov, need))
    error ('qel_core:badArgument', '%s must be a struct with %s (as qel_read_cov gives it)', what, strjoin (need, ', '));
  end
  X = cov.data;
  if ~isnumeric (X) || ~isreal (X) || ndims (X) ~= 2
    error ('qel_core:badArgument', '%s.data must be a real matrix or row, not %s %s', what, mat2str (size (X)), class (X));
  end
  cov.diag = size (X, 1) == 1 && ~(isscalar (X) && isfield (cov, 'diag') && isequal (cov.diag, false));
  if cov.diag
    cov.dim = numel (X);
  elseif size (X, 1) == size (X, 2)
    cov.dim = size (X, 1);
  else
    error ('qel_core:badArgument', '%s.data must be square (full) or a row (diagonal), not %s', what, mat2str (size (X)));
  end
  cov.data = double (X);
  cov.names = names_of (cov.names, [what, '.names']);
  if ~isempty (cov.names) && numel (cov.names) ~= cov.dim
    error ('qel_core:badArgument', '%s.names has %d names for a dimension of %d', what, numel (cov.names), cov.dim);
  end
  cov.bads = names_of (cov.bads, [what, '.bads']);
  cov.nfree = whole (cov.nfree, [what, '.nfree']);
  if ~isfield (cov, 'kind') || isempty (cov.kind)
    cov.kind = C.FIFFV_MNE_NOISE_COV;
  end
  cov.kind = whole (cov.kind, [what, '.kind']);
  for f = {'eig', 'eigvec', 'method', 'loglik'}
    if ~isfield (cov, f{1})
      cov.(f{1}) = [];
    end
  end
  if isempty (cov.eig) ~= isempty (cov.eigvec)
    error ('qel_core:badArgument', '%s.eig and .eigvec go together: give both or neither', what);
  end
  if ~isempty (cov.eig)
    if ~isnumeric (cov.eig) || ~isreal (cov.eig) || ~isvector (cov.eig)
      error ('qel_core:badArgument', '%s.eig must be a real row', what);
    end
    E = cov.eigvec;
    if ~isnumeric (E) || ~isreal (E) || ndims (E) ~= 2 || size (E, 2) ~= cov.dim
      error ('qel_core:badArgument', '%s.eigvec must be a real vectors x %d matrix, not %s', what, cov.dim, ...
             mat2str (size (E)));
    end
    cov.eig = reshape (double (cov.eig), 1, []);
    cov.eigvec = double (full (E));
  end
  if ~isempty (cov.method) && ~(ischar (cov.method) && size (cov.method, 1) == 1)
    error ('qel_core:badArgument', '%s.method must be text or []', what);
  end
  cov.method = qel_out_latin1 (char (cov.method), [what, '.method']);
  if ~isempty (cov.loglik) && ~(isnumeric (cov.loglik) && isreal (cov.loglik) && isscalar (cov.loglik))
    error ('qel_core:badArgument', '%s.loglik must be a number or []', what);
  end
  cov.projs = qel_proj_check (cov.projs, [what, '.projs']);
end

function v = whole (v, what)
  if ~isnumeric (v) || ~isreal (v) || ~isscalar (v) || ~isfinite (v) || v ~= fix (v) || abs (v + 0.5) > 2 ^ 31
    error ('qel_core:badArgument', '%s must be a whole int32 number, not %s', what, qel_opt_value_text (v));
  end
  v = double (v);
end

function names = names_of (names, what)
  if isempty (names) && (iscell (names) || isnumeric (names))
    names = cell (1, 0);
    return;
  end
  if ~iscellstr (names)
    error ('qel_core:badArgument', '%s must be a cell of channel names', what);
  end
  names = reshape (qel_out_latin1 (names, what), 1, []);
end
