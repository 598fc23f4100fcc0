function surfs = qel_bem_surfaces (V, T, complete)
%QEL_BEM_SURFACES  The BEM surfaces of a file, as MNE-Python's read_bem_surfaces.
%
%   surfs = qel_bem_surfaces (V, T, complete): every surface block of the
%   file's first BEM block, in file order, a 1 x n struct array (a cell
%   when only some are completed, their fields differing) of id,
%   sigma, np, ntri, coord_frame, rr (np x 3), nn (np x 3, or [] when not
%   stored), tris (ntri x 3, 0-based).  With complete true, or for a
%   surface stored without normals, the geometry is completed as
%   complete_surface_info completes it (qel_bem_complete: the normals
%   worked out anew, tri_area, tri_cent, tri_nn, neighbor_tri), and a
%   surface with a vertex of fewer than three triangles is
%   qel_core:badFile, as MNE-Python refuses it.  No BEM block is
%   qel_core:noBem.
  C = qel_tag_codes ();
  bem = qel_tag_find_blocks (T, C.FIFFB_BEM, 0);
  if isempty (bem)
    error ('qel_core:noBem', '%s holds no BEM block', V.src.name);
  end
  frame = C.FIFFV_COORD_MRI;
  t = qel_tag_dir (T, bem(1), C.FIFF_BEM_COORD_FRAME);
  if ~isempty (t)
    frame = qel_tag_value (V, T, t(1));
  end
  bs = qel_tag_find_blocks (T, C.FIFFB_BEM_SURF, bem(1));
  surfs = struct ('id', {}, 'sigma', {}, 'np', {}, 'ntri', {}, 'coord_frame', {}, 'rr', {}, 'nn', {}, 'tris', {});
  done = {};
  for j = 1:numel (bs)
    s = one_surface (V, T, bs(j), frame, sprintf ('BEM surface %d of %s', j, V.src.name), C);
    if complete || isempty (s.nn)
      s = qel_bem_complete (s, sprintf ('BEM surface %d (id %d) of %s', j, s.id, V.src.name));
    end
    done{j} = s; %#ok<AGROW>
  end
  if ~isempty (done)
    keys = cellfun (@(x) strjoin (fieldnames (x)', ','), done, 'UniformOutput', false);
    if all (strcmp (keys, keys{1}))
      surfs = [done{:}];
    else
      surfs = done;                    % some completed, some not: MNE's dicts differ
    end
  end
end

function s = one_surface (V, T, b, frame, what, C)
  d = qel_tag_dir (T, b);
  kd = T.kind(d);
  tag = @(k) d(find (kd == k, 1));
  s.id = qel_tag_read (V, T, tag (C.FIFF_BEM_SURF_ID), 'whole', C.FIFFV_BEM_SURF_ID_UNKNOWN);
  s.sigma = qel_tag_read (V, T, tag (C.FIFF_BEM_SIGMA), 'number', 1);
  s.np = qel_tag_read (V, T, qel_tag_must (tag (C.FIFF_BEM_SURF_NNODE), what, 'vertex count'), 'count');
  s.ntri = qel_tag_read (V, T, qel_tag_must (tag (C.FIFF_BEM_SURF_NTRI), what, 'triangle count'), 'count');
  t = tag (C.FIFF_MNE_COORD_FRAME);
  if isempty (t)
    t = tag (C.FIFF_BEM_COORD_FRAME);
  end
  s.coord_frame = frame;
  if ~isempty (t)
    s.coord_frame = qel_tag_value (V, T, t);
  end
  s.rr = qel_tag_rows (qel_tag_value (V, T, qel_tag_must (tag (C.FIFF_BEM_SURF_NODES), what, 'vertices')), s.np, what, 'vertices');
  t = tag (C.FIFF_MNE_SOURCE_SPACE_NORMALS);
  if isempty (t)
    t = tag (C.FIFF_BEM_SURF_NORMALS);
  end
  s.nn = [];
  if ~isempty (t)
    s.nn = qel_tag_rows (qel_tag_value (V, T, t), s.np, what, 'normals');
  end
  s.tris = qel_tag_rows (qel_tag_value (V, T, qel_tag_must (tag (C.FIFF_BEM_SURF_TRIANGLES), what, 'triangles')), s.ntri, what, 'triangles') - 1;
  if size (s.tris, 2) ~= 3 || any (s.tris(:) < 0 | s.tris(:) >= s.np | s.tris(:) ~= fix (s.tris(:)))
    error ('qel_core:badFile', '%s has triangles that are no three of its %d vertices', what, s.np);
  end
end
