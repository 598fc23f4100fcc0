function fwd = qel_fwd_convert (fwd, surf_ori, force_fixed)
%QEL_FWD_CONVERT  A forward solution's orientations, as MNE-Python's convert_forward_solution.
%
%   fwd = qel_fwd_convert (fwd, surf_ori, force_fixed): from qel_fwd_read
%   (and qel_fwd_pick); use_cps as MNE's default: where a space has patch
%   information its source normals are the mean normals of the patches.
%     stored fixed: the stored solution; source_nn the normals;
%       source_ori 1, surf_ori true
%     surf_ori: three columns per source turned to a basis whose third
%       axis is the normal (surface and discrete spaces; the Cartesian
%       axes in volume spaces), from an eigen decomposition as MNE makes
%       it; source_ori 2, surf_ori true
%     force_fixed: of that basis the normal axis, one column per source,
%       the solution turned to it and kept in single precision as MNE
%       keeps it; source_ori 1, surf_ori true
%     neither: the stored Cartesian solution; source_ori 2, surf_ori false
%   The turns' sums are formed in MNE's order; the basis is MNE's to
%   rounding (the normal axis) and to a turn in the tangent plane (the
%   other two: LAPACK's eigen solvers choose them differently).  A volume
%   space and force_fixed is qel_core:badArgument, as in MNE-Python.  The
%   orig_* fields are left out of the result.
  C = qel_tag_codes ();
  if force_fixed
    surf_ori = true;
  end
  spaces = fwd.src;
  if ~iscell (spaces)
    spaces = num2cell (spaces);
  end
  if force_fixed && any (cellfun (@(s) strcmp (s.type, 'vol'), spaces))
    error ('qel_core:badArgument', ['the forward solution has a volume source space: ', ...
           'force_fixed cannot turn it to fixed orientations']);
  end
  fixed_orig = fwd.orig_source_ori == C.FIFFV_MNE_FIXED_ORI;
  n = fwd.nsource;
  if fixed_orig
    % (MNE's other way here, force_fixed without use_cps, is not taken)
    nn = cellfun (@src_nn, spaces, 'UniformOutput', false);
    fwd.source_nn = vertcat (nn{:});
    fwd.source_ori = C.FIFFV_MNE_FIXED_ORI;
    fwd.surf_ori = true;
  elseif surf_ori
    fwd.source_nn = repmat (eye (3), n, 1);
    pp = 0;
    for k = 1:numel (spaces)
      s = spaces{k};
      if any (strcmp (s.type, {'surf', 'discrete'}))
        fwd.source_nn(pp + 1:pp + 3 * s.nuse, :) = normal_orth (src_nn (s));
      end
      pp = pp + 3 * s.nuse;
    end
    if force_fixed
      % the normal axis of the basis, as MNE takes it
      fwd.source_nn = fwd.source_nn(3:3:end, :);
      fwd.sol.data = double (single (turn (fwd.orig_sol, fwd.source_nn, 1)));
      fwd.sol.ncol = n;
      fwd = grad (fwd, fwd.source_nn, 1, 3 * n);
      fwd.source_ori = C.FIFFV_MNE_FIXED_ORI;
    else
      fwd.sol.data = turn (fwd.orig_sol, fwd.source_nn, 3);
      fwd.sol.ncol = 3 * n;
      fwd = grad (fwd, fwd.source_nn, 3, 9 * n);
      fwd.source_ori = C.FIFFV_MNE_FREE_ORI;
    end
    fwd.surf_ori = true;
  else
    fwd.source_nn = repmat (eye (3), n, 1);
    fwd.sol.data = fwd.orig_sol;
    fwd.sol.ncol = 3 * n;
    if ~isempty (fwd.sol_grad)
      fwd.sol_grad.data = fwd.orig_sol_grad;
      fwd.sol_grad.ncol = 9 * n;
    end
    fwd.source_ori = C.FIFFV_MNE_FREE_ORI;
    fwd.surf_ori = false;
  end
  fwd = rmfield (fwd, {'orig_sol', 'orig_sol_grad', 'orig_source_ori'});
end

function G = turn (G0, N, per)
  % G0 times MNE's block-diagonal of N: output column c of source b is
  % sum over r of G0(:, 3b + r) * N(c, r), added in r's order from zero.
  nsrc = size (G0, 2) / 3;
  G = zeros (size (G0, 1), nsrc * per);
  for m = 1:per
    rows = m:per:nsrc * per;              % the rows of N, one per source
    acc = bsxfun (@times, G0(:, 1:3:end), N(rows, 1).');
    acc = acc + bsxfun (@times, G0(:, 2:3:end), N(rows, 2).');
    G(:, rows) = acc + bsxfun (@times, G0(:, 3:3:end), N(rows, 3).');
  end
end

function fwd = grad (fwd, N, per, ncol)
  % the gradient's three blocks turned alike
  if isempty (fwd.sol_grad)
    return;
  end
  w = size (fwd.orig_sol_grad, 2) / 3;
  parts = cell (1, 3);
  for q = 1:3
    parts{q} = turn (fwd.orig_sol_grad(:, (q - 1) * w + 1:q * w), N, per);
  end
  fwd.sol_grad.data = [parts{:}];
  fwd.sol_grad.ncol = ncol;
end

function nn = src_nn (s)
  % _get_src_nn with use_cps: a patch's normals summed in its order, made unit
  if isempty (s.patch_inds)
    nn = s.nn(s.vertno + 1, :);
    return;
  end
  nn = zeros (numel (s.vertno), 3);
  for v = 1:numel (s.vertno)
    x = s.nn(s.pinfo{s.patch_inds(v) + 1} + 1, :);
    acc = x(1, :);
    for r = 2:size (x, 1)
      acc = acc + x(r, :);
    end
    nn(v, :) = acc;
  end
  len = sqrt ((nn(:, 1) .* nn(:, 1) + nn(:, 2) .* nn(:, 2)) + nn(:, 3) .* nn(:, 3));
  nn = bsxfun (@rdivide, nn, len);
end

function B = normal_orth (nn)
  % _normal_orth: per source the eigenvectors of I - n n' in descending
  % order of their values, the third along n; rows of the basis
  B = zeros (3 * size (nn, 1), 3);
  for k = 1:size (nn, 1)
    n = nn(k, :);
    [u, e] = eig (eye (3) - n.' * n);
    [~, order] = sort (diag (e));
    u = u(:, order(end:-1:1));
    sg = sign (n * u(:, 3));
    if sg == 0
      sg = 1;
    end
    u = u * sg;
    B(3 * k - 2:3 * k, :) = u.';
  end
end
