function inv = qel_inv_read (V, T)
%QEL_INV_READ  An inverse operator, as MNE-Python's read_inverse_operator.
%
%   inv = qel_inv_read (V, T): the file's first inverse-solution block,
%   a struct of methods (1 MEG, 2 EEG, 3 both), source_ori, nsource, nchan
%   (the number of singular values), coord_frame, units ('Am', 'Am/m^2',
%   'Am/m^3' or []), source_nn, sing (1 x nchan), eigen_leads_weighted,
%   eigen_leads (a named matrix, sources x nchan), eigen_fields (a named
%   matrix, nchan x channels), noise_cov, source_cov, orient_prior,
%   depth_prior, fmri_prior (qel_cov_read; [] where absent), src
%   (qel_space_read, ids by hemisphere, in the operator's frame),
%   mri_head_t, info (qel_fwd_info), nave (1), projs (the file's first
%   projector block, as info.projs), proj, whitener, reginv, noisenorm
%   (1 x 0 cells: filled when the operator is prepared).  What
%   MNE-Python refuses is qel_core:badFile; no inverse block is
%   qel_core:noInverse.
  C = qel_tag_codes ();
  invs = qel_tag_find_blocks (T, C.FIFFB_MNE_INVERSE_SOLUTION, 0);
  if isempty (invs)
    error ('qel_core:noInverse', '%s holds no inverse operator', V.src.name);
  end
  b = invs(1);
  mri = qel_tag_find_blocks (T, C.FIFFB_MNE_PARENT_MRI_FILE, 0);
  if isempty (mri)
    error ('qel_core:badFile', '%s has no parent MRI block', V.src.name);
  end
  d = qel_tag_dir (T, b);
  kd = T.kind(d);
  tag = @(k) d(find (kd == k, 1));
  what = sprintf ('the inverse operator of %s', V.src.name);
  inv = struct ();
  inv.methods = qel_tag_read (V, T, qel_tag_must (tag (C.FIFF_MNE_INCLUDED_METHODS), what, 'methods'), 'count');
  inv.source_ori = qel_tag_read (V, T, qel_tag_must (tag (C.FIFF_MNE_SOURCE_ORIENTATION), what, 'source orientation'), 'count');
  inv.nsource = qel_tag_read (V, T, qel_tag_must (tag (C.FIFF_MNE_SOURCE_SPACE_NPOINTS), what, 'source count'), 'count');
  inv.nchan = 0;
  inv.coord_frame = qel_tag_value (V, T, qel_tag_must (tag (C.FIFF_MNE_COORD_FRAME), what, 'coordinate frame'));
  units = {C.FIFF_UNIT_AM, 'Am'; C.FIFF_UNIT_AM_M2, 'Am/m^2'; C.FIFF_UNIT_AM_M3, 'Am/m^3'};
  u = qel_tag_read (V, T, tag (C.FIFF_MNE_INVERSE_SOURCE_UNIT), 'whole', -1);
  inv.units = [];
  at = find ([units{:, 1}] == u);
  if ~isempty (at)
    inv.units = units{at, 2};
  end
  inv.source_nn = qel_tag_value (V, T, qel_tag_must (tag (C.FIFF_MNE_INVERSE_SOURCE_ORIENTATIONS), what, 'source orientations'));
  inv.sing = reshape (qel_tag_value (V, T, qel_tag_must (tag (C.FIFF_MNE_INVERSE_SING), what, 'singular values')), 1, []);
  inv.nchan = numel (inv.sing);
  inv.eigen_leads_weighted = false;
  inv.eigen_leads = qel_tag_named_matrix (V, T, b, C.FIFF_MNE_INVERSE_LEADS, true);
  if isempty (inv.eigen_leads)
    inv.eigen_leads_weighted = true;
    inv.eigen_leads = qel_tag_named_matrix (V, T, b, C.FIFF_MNE_INVERSE_LEADS_WEIGHTED, true);
  end
  if isempty (inv.eigen_leads)
    error ('qel_core:badFile', '%s has no eigen leads', what);
  end
  inv.eigen_fields = qel_tag_named_matrix (V, T, b, C.FIFF_MNE_INVERSE_FIELDS);
  if isempty (inv.eigen_fields)
    error ('qel_core:badFile', '%s has no eigen fields', what);
  end
  if isempty (qel_tag_find_blocks (T, C.FIFFB_MNE_COV, b))
    error ('qel_core:badFile', '%s holds no covariance matrices', what);
  end
  inv.noise_cov = qel_cov_read (V, T, b, C.FIFFV_MNE_NOISE_COV);
  if isempty (inv.noise_cov)
    error ('qel_core:badFile', '%s has no noise covariance', what);
  end
  inv.source_cov = qel_cov_read (V, T, b, C.FIFFV_MNE_SOURCE_COV);
  inv.orient_prior = qel_cov_read (V, T, b, C.FIFFV_MNE_ORIENT_PRIOR_COV);
  inv.depth_prior = qel_cov_read (V, T, b, C.FIFFV_MNE_DEPTH_PRIOR_COV);
  inv.fmri_prior = qel_cov_read (V, T, b, C.FIFFV_MNE_FMRI_PRIOR_COV);
  src = qel_space_read (V, T, 0);
  t = qel_tag_dir (T, mri(1), C.FIFF_COORD_TRANS);
  if isempty (t)
    error ('qel_core:badFile', 'the MRI/head transform of %s is missing', V.src.name);
  end
  tr = qel_info_transform (V, T, t(1));
  if ~(tr.from == C.FIFFV_COORD_MRI && tr.to == C.FIFFV_COORD_HEAD)
    if tr.from == C.FIFFV_COORD_HEAD && tr.to == C.FIFFV_COORD_MRI
      tr = struct ('from', tr.to, 'to', tr.from, 'trans', tr.trans \ eye (4));
    else
      error ('qel_core:badFile', 'the transform of %s goes from frame %d to %d, not MRI to head', ...
             V.src.name, tr.from, tr.to);
    end
  end
  inv.mri_head_t = tr;
  inv.info = qel_fwd_info (V, T, mri(1));
  if inv.coord_frame ~= C.FIFFV_COORD_MRI && inv.coord_frame ~= C.FIFFV_COORD_HEAD
    error ('qel_core:badFile', '%s is in frame %d; MRI (5) and head (4) are read', what, inv.coord_frame);
  end
  inv.nave = 1;
  inv.projs = qel_proj_read (V, T, 0, cell (2, 0));
  [inv.proj, inv.whitener, inv.reginv, inv.noisenorm] = deal (cell (1, 0));
  inv.src = qel_fwd_spaces (src, inv.coord_frame, tr, V);
end
