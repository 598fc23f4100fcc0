function surfs = qel_read_bem_surfaces (F)
%QEL_READ_BEM_SURFACES  Read the BEM surfaces of a FIFF file.
%
%   surfs = qel_read_bem_surfaces (F)
%
%   F is a file name (-bem.fif, -bem-sol.fif, .fif.gz) or the bytes of a
%   FIFF file as a uint8 vector.  surfs is what MNE-Python's
%   read_bem_surfaces(F) gives: a 1 x n struct array, one element per
%   surface of the file's BEM block in file order, with
%
%     id            4 head, 3 outer skull, 1 inner skull (brain), -1 unknown
%     sigma         the conductivity inside the surface (S/m; 1 when not stored)
%     np, ntri      vertex and triangle counts
%     coord_frame   the frame of rr (5 MRI)
%     rr            np x 3 vertex positions (m)
%     nn            np x 3 vertex normals as stored
%     tris          ntri x 3 triangles, 0-based vertex numbers
%
%   A surface stored without normals has them worked out as MNE-Python
%   does (complete_surface_info), with tri_area, tri_cent, tri_nn and
%   neighbor_tri besides (see QEL_READ_BEM_SOLUTION).
%
%   Example:
%     surfs = qel_read_bem_surfaces ('sample-5120-bem.fif');
%     patch ('Vertices', surfs(1).rr, 'Faces', surfs(1).tris + 1);
%
%   See also QEL_READ_BEM_SOLUTION, QEL_READ_SOURCE_SPACES.

  try
    if nargin ~= 1
      error ('qel_core:badArgument', 'usage: surfs = qel_read_bem_surfaces (F) (%d inputs given)', nargin);
    end
    src = qel_src_open (F);
    closer = onCleanup (@() qel_src_close (src));
    T = qel_src_tags (src);
    surfs = qel_bem_surfaces (qel_src_span (src), T, false);
  catch err
    qel_err_rethrow (err, 'qel_read_bem_surfaces');
  end
end
