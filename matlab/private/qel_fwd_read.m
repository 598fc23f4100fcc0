function fwd = qel_fwd_read (V, T)
%QEL_FWD_READ  A forward solution as MNE-Python's read_forward_solution reads it.
%
%   fwd = qel_fwd_read (V, T): the MEG and EEG solutions of the file merged
%   (MEG rows first), as a struct of source_ori, coord_frame, nsource,
%   nchan, sol (a named matrix: channels x sources, transposed as
%   stored), sol_grad ([] when not stored), mri_head_t, info
%   (qel_fwd_info), src (qel_space_read, then qel_fwd_spaces: ids by
%   hemisphere, in the solution's frame),
%   source_rr (nsource x 3), source_nn, surf_ori, and orig_sol,
%   orig_sol_grad and orig_source_ori (MNE's _orig_* fields, which
%   qel_fwd_convert works from).  No picks, no conversion: those are
%   qel_fwd_pick and qel_fwd_convert.  What MNE-Python refuses is
%   qel_core:badFile; a file without a forward solution
%   qel_core:noForward.
  C = qel_tag_codes ();
  blocks = qel_tag_find_blocks (T, C.FIFFB_MNE_FORWARD_SOLUTION, 0);
  if isempty (blocks)
    error ('qel_core:noForward', '%s holds no forward solution', V.src.name);
  end
  mri = qel_tag_find_blocks (T, C.FIFFB_MNE_PARENT_MRI_FILE, 0);
  if isempty (mri)
    error ('qel_core:badFile', '%s has no parent MRI block', V.src.name);
  end
  src = qel_space_read (V, T, 0);
  nodes = [0, 0];                      % MEG, EEG: the last block of each
  for b = blocks
    t = qel_tag_dir (T, b, C.FIFF_MNE_INCLUDED_METHODS);
    if isempty (t)
      error ('qel_core:badFile', 'a forward solution of %s lists no methods', V.src.name);
    end
    m = qel_tag_read (V, T, t(1), 'count');
    if m == C.FIFFV_MNE_MEG || m == C.FIFFV_MNE_EEG
      nodes(m) = b;
    end
  end
  fwd = [];
  names = {'MEG', 'EEG'};
  for k = find (nodes)
    one = read_one (V, T, nodes(k), names{k}, C);
    if isempty (fwd)
      fwd = one;
      continue;
    end
    if size (fwd.sol.data, 2) ~= size (one.sol.data, 2) || fwd.source_ori ~= one.source_ori ...
       || fwd.nsource ~= one.nsource || fwd.coord_frame ~= one.coord_frame
      error ('qel_core:badFile', 'the MEG and EEG forward solutions of %s do not match', V.src.name);
    end
    fwd.sol = stack (fwd.sol, one.sol);
    fwd.orig_sol = [fwd.orig_sol; one.orig_sol];
    if ~isempty (fwd.sol_grad)
      fwd.sol_grad = stack (fwd.sol_grad, one.sol_grad);
      fwd.orig_sol_grad = [fwd.orig_sol_grad; one.orig_sol_grad];
    end
    fwd.nchan = fwd.nchan + one.nchan;
  end
  if isempty (fwd)
    error ('qel_core:badFile', '%s holds neither an MEG nor an EEG forward solution', V.src.name);
  end
  t = qel_tag_dir (T, mri(1), C.FIFF_COORD_TRANS);
  if isempty (t)
    error ('qel_core:badFile', 'the MRI/head transform of %s is missing', V.src.name);
  end
  tr = qel_info_transform (V, T, t(1));
  if tr.from ~= C.FIFFV_COORD_MRI || tr.to ~= C.FIFFV_COORD_HEAD
    tr = struct ('from', tr.to, 'to', tr.from, 'trans', tr.trans \ eye (4));
    if tr.from ~= C.FIFFV_COORD_MRI || tr.to ~= C.FIFFV_COORD_HEAD
      error ('qel_core:badFile', 'the MRI/head transform of %s is missing', V.src.name);
    end
  end
  fwd.mri_head_t = tr;
  fwd.info = qel_fwd_info (V, T, mri(1));
  if fwd.coord_frame ~= C.FIFFV_COORD_MRI && fwd.coord_frame ~= C.FIFFV_COORD_HEAD
    error ('qel_core:badFile', 'the forward solution of %s is in frame %d; MRI (5) and head (4) are read', ...
           V.src.name, fwd.coord_frame);
  end
  src = qel_fwd_spaces (src, fwd.coord_frame, tr, V);
  nuse = sum (cellfun (@(s) s.nuse, cells (src)));
  if nuse ~= fwd.nsource
    error ('qel_core:badFile', 'the source spaces of %s have %d sources, its forward solution %d', ...
           V.src.name, nuse, fwd.nsource);
  end
  fwd.src = src;
  rr = cellfun (@(s) s.rr(s.vertno + 1, :), cells (src), 'UniformOutput', false);
  fwd.source_rr = vertcat (rr{:});
  fwd.orig_source_ori = fwd.source_ori;
  fwd.source_nn = [];
  fwd.surf_ori = false;
end

function one = read_one (V, T, b, name, C)
  d = qel_tag_dir (T, b);
  kd = T.kind(d);
  what = sprintf ('the %s forward solution of %s', name, V.src.name);
  fields = {'source_ori', C.FIFF_MNE_SOURCE_ORIENTATION; 'coord_frame', C.FIFF_MNE_COORD_FRAME; ...
            'nsource', C.FIFF_MNE_SOURCE_SPACE_NPOINTS; 'nchan', C.FIFF_NCHAN};
  for f = 1:size (fields, 1)
    t = d(find (kd == fields{f, 2}, 1));
    if isempty (t)
      error ('qel_core:badFile', '%s has no %s', what, strrep (fields{f, 1}, '_', ' '));
    end
    one.(fields{f, 1}) = qel_tag_read (V, T, t, 'count');
  end
  one.sol = qel_tag_named_matrix (V, T, b, C.FIFF_MNE_FORWARD_SOLUTION, true);
  if isempty (one.sol)
    error ('qel_core:badFile', '%s holds no solution matrix', what);
  end
  one.sol_grad = qel_tag_named_matrix (V, T, b, C.FIFF_MNE_FORWARD_SOLUTION_GRAD, true);
  [r, c] = size (one.sol.data);
  if r ~= one.nchan || (c ~= one.nsource && c ~= 3 * one.nsource)
    error ('qel_core:badFile', '%s is %d x %d for %d channels and %d sources', what, r, c, one.nchan, one.nsource);
  end
  if ~isempty (one.sol_grad)
    [r, c] = size (one.sol_grad.data);
    if r ~= one.nchan || (c ~= 3 * one.nsource && c ~= 9 * one.nsource)
      error ('qel_core:badFile', 'the gradient of %s is %d x %d for %d channels and %d sources', ...
             what, r, c, one.nchan, one.nsource);
    end
  end
  one.orig_sol = one.sol.data;
  one.orig_sol_grad = [];
  if ~isempty (one.sol_grad)
    one.orig_sol_grad = one.sol_grad.data;
  end
end

function a = stack (a, b)
  a.data = [a.data; b.data];
  a.nrow = a.nrow + b.nrow;
  a.row_names = [a.row_names, b.row_names];
end

function c = cells (src)
  if iscell (src)
    c = src;
  else
    c = num2cell (src);
  end
end
