function bem = qel_bem_solution (V, T)
%QEL_BEM_SOLUTION  A BEM solution, as MNE-Python's read_bem_solution.
%
%   bem = qel_bem_solution (V, T): a struct of surfs (qel_bem_surfaces,
%   completed; three surfaces put in the order head, skull, brain),
%   solution (nsol x nsol; for a solution made by OpenMEEG the 1 x n
%   packed triangle as stored), bem_method, solver ('mne' or the solver a
%   description tag names), is_sphere (false), nsol, and the conductivity
%   terms sigma, source_mult, field_mult (1 x nsurf) and gamma
%   (nsurf x nsurf).  What MNE-Python refuses (surfaces it cannot
%   order, another method than linear collocation, a solution of another
%   size than the surfaces ask) is qel_core:badFile.
  C = qel_tag_codes ();
  surfs = qel_bem_surfaces (V, T, true);
  b = qel_tag_find_blocks (T, C.FIFFB_BEM, 0);
  b = b(1);
  d = qel_tag_dir (T, b);
  kd = T.kind(d);
  tag = @(k) d(find (kd == k, 1));
  solver = 'mne';
  t = tag (C.FIFF_DESCRIPTION);
  if ~isempty (t)
    j = qel_json_decode (qel_tag_read (V, T, t, 'text'), sprintf ('the description of the BEM of %s', V.src.name), 'an object');
    at = [];
    if isstruct (j) && isfield (j, 'keys')
      at = find (strcmp (j.keys, 'solver'), 1);
    end
    if isempty (at) || ~ischar (j.values{at})
      error ('qel_core:badFile', 'the description of the BEM of %s names no solver', V.src.name);
    end
    solver = j.values{at};
  end
  t = tag (C.FIFF_BEM_APPROX);
  if isempty (t)
    error ('qel_core:badFile', '%s holds no BEM solution', V.src.name);
  end
  method = qel_tag_read (V, T, t, 'count');
  t = tag (C.FIFF_BEM_POT_SOLUTION);
  if isempty (t)
    error ('qel_core:badFile', '%s holds no BEM solution matrix', V.src.name);
  end
  sol = qel_tag_matrix (V, T, t);
  ids = [surfs.id];
  if numel (surfs) == 3
    want = [C.FIFFV_BEM_SURF_ID_HEAD, C.FIFFV_BEM_SURF_ID_SKULL, C.FIFFV_BEM_SURF_ID_BRAIN];
    [ok, at] = ismember (want, ids);
    if ~all (ismember (ids, want)) || ~all (ok)
      error ('qel_core:badFile', 'the three BEM surfaces of %s have ids %s, not head, skull and brain', ...
             V.src.name, mat2str (ids));
    end
    surfs = surfs(at);
  elseif numel (surfs) == 1 && ids ~= C.FIFFV_BEM_SURF_ID_BRAIN
    error ('qel_core:badFile', 'the one BEM surface of %s has id %d, not the brain''s', V.src.name, ids);
  end
  if method ~= C.FIFFV_BEM_APPROX_LINEAR
    error ('qel_core:badFile', 'the BEM of %s has approximation %d; linear collocation (2) is read', V.src.name, method);
  end
  if ~any (strcmp (solver, {'mne', 'openmeeg'}))
    error ('qel_core:badFile', 'the BEM of %s was made by the solver ''%s''', V.src.name, qel_err_text (solver));
  end
  dim = sum ([surfs.np]);
  if strcmp (solver, 'openmeeg')
    dim = dim + sum ([surfs(2:end).ntri]);
    if ~isvector (sol) || size (sol, 1) ~= 1 || numel (sol) ~= dim * (dim + 1) / 2
      error ('qel_core:badFile', 'the OpenMEEG solution of %s is %s, not 1 x %d', V.src.name, ...
             mat2str (size (sol)), dim * (dim + 1) / 2);
    end
    nsol = dim;
  else
    if ndims (sol) ~= 2 || ~isequal (size (sol), [dim, dim])
      error ('qel_core:badFile', 'the BEM solution of %s is %s, not %d x %d', V.src.name, mat2str (size (sol)), dim, dim);
    end
    nsol = dim;
  end
  sigma = [0, surfs.sigma];
  bem = struct ('surfs', {surfs}, 'solution', sol, 'bem_method', method, 'solver', solver, 'is_sphere', false, 'nsol', nsol);
  bem.sigma = sigma(2:end);
  bem.source_mult = 2 ./ (sigma(2:end) + sigma(1:end - 1));
  bem.field_mult = sigma(2:end) - sigma(1:end - 1);
  bem.gamma = bsxfun (@rdivide, sigma(2:end) - sigma(1:end - 1), (sigma(2:end) + sigma(1:end - 1)).');
end
