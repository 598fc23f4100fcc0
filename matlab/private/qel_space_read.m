function src = qel_space_read (V, T, under)
%QEL_SPACE_READ  The source spaces of a file, as MNE-Python's read_source_spaces.
%
%   src = qel_space_read (V, T, under): every source-space block inside
%   block under (0: the whole file), in file order, read as
%   _read_one_source_space reads it: a 1 x n struct array when the spaces
%   have the same fields, else a 1 x n cell of structs (surface and volume
%   spaces mixed).  The fields, in MNE's order:
%     id, type ('surf', 'vol' or 'discrete'),
%     volume spaces only, each where stored: shape (1 x 3), src_mri_t,
%       vox_mri_t, mri_ras_t (transforms), interpolator (sparse; left out
%       when it holds no value), mri_file, mri_width, mri_height,
%       mri_depth, mri_volume_name, neighbor_vert (1 x np cell of rows),
%       seg_name,
%     np, ntri, coord_frame, rr (np x 3), nn (np x 3), tris (ntri x 3, 0-based;
%     [] without triangles), nuse, inuse (1 x np), vertno (1 x nuse, 0-based),
%     nuse_tri, use_tris (0-based or []), nearest (1 x np, 0-based, or []),
%     nearest_dist (1 x np or []), pinfo (1 x npatch cell of sorted 0-based
%     rows, or []), patch_inds (1 x nuse, 0-based, or []), dist (np x np
%     sparse, both triangles, or []), dist_limit, subject_his_id (text or []).
%   A space that lacks what MNE-Python cannot do without, or whose counts
%   disagree with its arrays, is qel_core:badFile; no source space at all is
%   qel_core:noSourceSpace.
  C = qel_tag_codes ();
  bs = qel_tag_find_blocks (T, C.FIFFB_MNE_SOURCE_SPACE, under);
  if isempty (bs)
    error ('qel_core:noSourceSpace', '%s holds no source space', V.src.name);
  end
  spaces = cell (1, numel (bs));
  for j = 1:numel (bs)
    spaces{j} = one_space (V, T, bs(j), j, C);
  end
  names = cellfun (@(s) strjoin (fieldnames (s)', ','), spaces, 'UniformOutput', false);
  if all (strcmp (names, names{1}))
    src = [spaces{:}];
  else
    src = spaces;
  end
end

function s = one_space (V, T, b, j, C)
  d = qel_tag_dir (T, b);
  kd = T.kind(d);
  tag = @(k) d(find (kd == k, 1));
  what = sprintf ('source space %d of %s', j, V.src.name);
  s = struct ();
  s.id = qel_tag_read (V, T, tag (C.FIFF_MNE_SOURCE_SPACE_ID), 'whole', C.FIFFV_MNE_SURF_UNKNOWN);
  t = qel_tag_must (tag (C.FIFF_MNE_SOURCE_SPACE_TYPE), what, 'type');
  kind = qel_tag_read (V, T, t, 'count');
  types = {C.FIFFV_MNE_SPACE_SURFACE, 'surf'; C.FIFFV_MNE_SPACE_VOLUME, 'vol'; C.FIFFV_MNE_SPACE_DISCRETE, 'discrete'};
  at = find ([types{:, 1}] == kind);
  if isempty (at)
    error ('qel_core:badFile', '%s has type %d, which is no source-space type', what, kind);
  end
  s.type = types{at, 2};
  if strcmp (s.type, 'vol')
    s = volume_fields (s, V, T, b, tag, what, C);
  end
  s.np = qel_tag_read (V, T, qel_tag_must (tag (C.FIFF_MNE_SOURCE_SPACE_NPOINTS), what, 'vertex count'), 'count');
  t = tag (C.FIFF_BEM_SURF_NTRI);
  if isempty (t)
    t = tag (C.FIFF_MNE_SOURCE_SPACE_NTRI);
  end
  s.ntri = qel_tag_read (V, T, t, 'whole', 0);
  s.coord_frame = qel_tag_read (V, T, qel_tag_must (tag (C.FIFF_MNE_COORD_FRAME), what, 'coordinate frame'), 'count');
  s.rr = qel_tag_rows (qel_tag_value (V, T, qel_tag_must (tag (C.FIFF_MNE_SOURCE_SPACE_POINTS), what, 'vertices')), s.np, what, 'vertices');
  s.nn = qel_tag_rows (qel_tag_value (V, T, qel_tag_must (tag (C.FIFF_MNE_SOURCE_SPACE_NORMALS), what, 'normals')), s.np, what, 'normals');
  s.tris = [];
  if s.ntri > 0
    t = tag (C.FIFF_BEM_SURF_TRIANGLES);
    if isempty (t)
      t = tag (C.FIFF_MNE_SOURCE_SPACE_TRIANGLES);
    end
    s.tris = qel_tag_rows (qel_tag_value (V, T, qel_tag_must (t, what, 'triangles')), s.ntri, what, 'triangles') - 1;
  end
  t = tag (C.FIFF_MNE_SOURCE_SPACE_NUSE);
  if isempty (t)
    s.nuse = 0;
    s.inuse = zeros (1, 0);
    s.vertno = [];
  else
    s.nuse = qel_tag_read (V, T, t, 'count');
    s.inuse = qel_tag_value (V, T, qel_tag_must (tag (C.FIFF_MNE_SOURCE_SPACE_SELECTION), what, 'selection'));
    if numel (s.inuse) ~= s.np
      error ('qel_core:badFile', '%s has %d vertices and a selection of %d', what, s.np, numel (s.inuse));
    end
    s.inuse = reshape (s.inuse, 1, []);
    s.vertno = find (s.inuse) - 1;
  end
  t1 = tag (C.FIFF_MNE_SOURCE_SPACE_NUSE_TRI);
  t2 = tag (C.FIFF_MNE_SOURCE_SPACE_USE_TRIANGLES);
  if isempty (t1) || isempty (t2)
    s.nuse_tri = 0;
    s.use_tris = [];
  else
    s.nuse_tri = qel_tag_read (V, T, t1, 'number');
    s.use_tris = qel_tag_value (V, T, t2) - 1;
  end
  t1 = tag (C.FIFF_MNE_SOURCE_SPACE_NEAREST);
  t2 = tag (C.FIFF_MNE_SOURCE_SPACE_NEAREST_DIST);
  if isempty (t1) || isempty (t2)
    [s.nearest, s.nearest_dist, s.pinfo, s.patch_inds] = deal ([]);
  else
    s.nearest = reshape (qel_tag_value (V, T, t1), 1, []);
    s.nearest_dist = reshape (qel_tag_value (V, T, t2), 1, []);
    [s.pinfo, s.patch_inds] = patches (s.nearest, s.vertno);
  end
  t1 = tag (C.FIFF_MNE_SOURCE_SPACE_DIST);
  t2 = tag (C.FIFF_MNE_SOURCE_SPACE_DIST_LIMIT);
  if isempty (t1) || isempty (t2)
    [s.dist, s.dist_limit] = deal ([]);
  else
    D = qel_tag_value (V, T, t1);
    if ~issparse (D) || size (D, 1) ~= size (D, 2)
      error ('qel_core:badFile', '%s holds distances that are no square sparse matrix', what);
    end
    % MNE adds the lower triangle in single precision
    [r, c, x] = find (D + D.');
    s.dist = sparse (r, c, double (single (x)), size (D, 1), size (D, 2));
    s.dist_limit = qel_tag_value (V, T, t2);
  end
  s.subject_his_id = qel_tag_read (V, T, tag (C.FIFF_SUBJ_HIS_ID), 'text', []);
end

function s = volume_fields (s, V, T, b, tag, what, C)
  t = tag (C.FIFF_MNE_SOURCE_SPACE_VOXEL_DIMS);
  if ~isempty (t)
    s.shape = reshape (qel_tag_value (V, T, t), 1, []);
  end
  t = tag (C.FIFF_COORD_TRANS);
  if ~isempty (t)
    s.src_mri_t = qel_info_transform (V, T, t);
  end
  mri = qel_tag_find_blocks (T, C.FIFFB_MNE_PARENT_MRI_FILE, b);
  if isempty (mri)
    error ('qel_core:badFile', '%s is a volume without its parent MRI block', what);
  end
  d = qel_tag_dir (T, mri(1));
  kd = T.kind(d);
  for t = d(kd == C.FIFF_COORD_TRANS)
    tr = qel_info_transform (V, T, t);
    if tr.from == C.FIFFV_MNE_COORD_MRI_VOXEL
      s.vox_mri_t = tr;
    end
    if tr.to == C.FIFFV_MNE_COORD_RAS
      s.mri_ras_t = tr;
    end
  end
  mtag = @(k) d(find (kd == k, 1));
  t = mtag (C.FIFF_MNE_SOURCE_SPACE_INTERPOLATOR);
  if ~isempty (t)
    I = qel_tag_value (V, T, t);
    if nnz (I) > 0 || ~issparse (I)
      s.interpolator = I;
    end
  end
  fields = {C.FIFF_MNE_SOURCE_SPACE_MRI_FILE, 'mri_file', 'text'; C.FIFF_MRI_WIDTH, 'mri_width', 'whole'; ...
            C.FIFF_MRI_HEIGHT, 'mri_height', 'whole'; C.FIFF_MRI_DEPTH, 'mri_depth', 'whole'; ...
            C.FIFF_MNE_FILE_NAME, 'mri_volume_name', 'text'};
  for f = 1:size (fields, 1)
    t = mtag (fields{f, 1});
    if ~isempty (t)
      s.(fields{f, 2}) = qel_tag_read (V, T, t, fields{f, 3});
    end
  end
  t = tag (C.FIFF_MNE_SOURCE_SPACE_NNEIGHBORS);
  if ~isempty (t)
    counts = qel_tag_value (V, T, t);
    all_n = qel_tag_value (V, T, qel_tag_must (tag (C.FIFF_MNE_SOURCE_SPACE_NEIGHBORS), what, 'neighbors'));
    if any (counts < 0) || sum (counts) > numel (all_n)
      error ('qel_core:badFile', '%s has %d neighbours for counts that sum to %d', what, numel (all_n), sum (counts));
    end
    s.neighbor_vert = mat2cell (reshape (all_n(1:sum (counts)), 1, []), 1, reshape (counts, 1, []));
  end
  t = tag (C.FIFF_COMMENT);
  if ~isempty (t)
    s.seg_name = qel_tag_read (V, T, t, 'text');
  end
end

function [pinfo, inds] = patches (nearest, vertno)
  % MNE's _add_patch_info: the vertices of each nearest source vertex (in
  % sorted order of that vertex), and for each source vertex the number of
  % patch vertices below it (all but the last patch's, as searchsorted
  % of MNE's steps).
  [sorted, order] = sort (nearest);
  steps = find (sorted(2:end) ~= sorted(1:end - 1));
  sizes = diff ([0, steps, numel(nearest)]);
  pinfo = mat2cell (order - 1, 1, sizes);
  pinfo = cellfun (@sort, pinfo, 'UniformOutput', false);
  pv = sorted(steps);
  % searchsorted (left): how many of pv lie below each vertex number
  [~, k] = sort ([vertno(:); pv(:)]);
  below = cumsum (k > numel (vertno));
  inds = zeros (1, numel (vertno));
  inds(k(k <= numel (vertno))) = below(k <= numel (vertno));
  inds = reshape (inds, 1, []);
end
