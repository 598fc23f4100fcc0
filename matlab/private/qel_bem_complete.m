function s = qel_bem_complete (s, what)
%QEL_BEM_COMPLETE  A surface's geometry completed, as MNE-Python's complete_surface_info.
%
%   s = qel_bem_complete (s, what): s has rr (np x 3) and tris (ntri x 3,
%   0-based); added, in MNE's arithmetic and order: tri_area (1 x ntri),
%   tri_cent and tri_nn (ntri x 3, the unit normals), nn (the sums of each
%   vertex's triangle normals, made unit), neighbor_tri (1 x np cell of
%   rows: each vertex's triangles, 0-based, emptied for a vertex of fewer
%   than three).  A vertex of fewer than three triangles is
%   qel_core:badFile naming what (MNE's topological defect).
  s.tri_area = [];                       % MNE's order of the fields
  r1 = s.rr(s.tris(:, 1) + 1, :);
  r2 = s.rr(s.tris(:, 2) + 1, :);
  r3 = s.rr(s.tris(:, 3) + 1, :);
  s.tri_cent = (r1 + r2 + r3) / 3;
  a = r2 - r1;
  b = r3 - r1;
  nn = [a(:, 2) .* b(:, 3) - a(:, 3) .* b(:, 2), a(:, 3) .* b(:, 1) - a(:, 1) .* b(:, 3), ...
        a(:, 1) .* b(:, 2) - a(:, 2) .* b(:, 1)];
  [s.tri_nn, len] = unit_rows (nn);
  s.tri_area = reshape (len / 2, 1, []);
  % Each vertex's sum, column of triangle corners by column, in triangle order.
  acc = zeros (s.np, 3);
  for v = 1:3
    for k = 1:3
      acc(:, k) = acc(:, k) + accumarray (s.tris(:, v) + 1, s.tri_nn(:, k), [s.np, 1]);
    end
  end
  s.nn = unit_rows (acc);
  [vert, order] = sort (reshape (s.tris.', [], 1));
  tri = floor ((order - 1) / 3);
  counts = accumarray (vert + 1, 1, [s.np, 1]);
  s.neighbor_tri = mat2cell (reshape (tri, 1, []), 1, counts');
  few = find (counts < 3);
  for k = reshape (few, 1, [])
    s.neighbor_tri{k} = zeros (1, 0);
  end
  if ~isempty (few)
    error ('qel_core:badFile', '%s has topological defects: %d of %d vertices have fewer than three triangles (the first: %d)', ...
           what, numel (few), s.np, few(1) - 1);
  end
end

function [x, len] = unit_rows (x)
  len = sqrt ((x(:, 1) .* x(:, 1) + x(:, 2) .* x(:, 2)) + x(:, 3) .* x(:, 3));
  ok = len > 0;
  x(ok, :) = bsxfun (@rdivide, x(ok, :), len(ok));
end
