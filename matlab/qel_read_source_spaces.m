function src = qel_read_source_spaces (F)
%QEL_READ_SOURCE_SPACES  Read the source spaces of a FIFF file.
%
%   src = qel_read_source_spaces (F)
%
%   F is a file name (-src.fif, -src.fif.gz, or a forward or inverse file)
%   or the bytes of a FIFF file as a uint8 vector.  src is what
%   MNE-Python's read_source_spaces(F) gives: one element per source
%   space in file order, a 1 x n struct array (a 1 x n cell of structs
%   when surface and volume spaces, whose fields differ, mix), with
%
%     id            the surface id (101 left hemisphere, 102 right, -1 unknown)
%     type          'surf', 'vol' or 'discrete'
%     np, ntri      vertex and triangle counts
%     coord_frame   the frame of rr and nn (5 MRI, 4 head)
%     rr, nn        np x 3 vertex positions (m) and normals
%     tris          ntri x 3 triangles, 0-based vertex numbers ([] for none)
%     nuse, inuse   the count of vertices in use; 1 x np, 1 where in use
%     vertno        1 x nuse, the vertices in use (0-based)
%     nuse_tri, use_tris   the triangulation of the vertices in use (0-based)
%     nearest, nearest_dist   1 x np: the source vertex nearest each
%                   vertex (0-based) and its distance (m); [] when absent
%     pinfo         1 x nuse cell: the vertices of each source vertex's
%                   patch (0-based, sorted); [] without nearest
%     patch_inds    1 x nuse: each source vertex's patch (0-based)
%     dist, dist_limit   np x np sparse distances along the cortex (both
%                   triangles) and their limit (m); [] when absent
%     subject_his_id     the subject's id, or []
%
%   and for volume spaces, where stored: shape (1 x 3 voxels), src_mri_t,
%   vox_mri_t, mri_ras_t (transforms: from, to, trans 4 x 4),
%   interpolator (sparse, MRI voxels x np), mri_file, mri_width,
%   mri_height, mri_depth, mri_volume_name, neighbor_vert (1 x np cell of
%   rows), seg_name.  Every value is a double (inuse, vertex numbers and
%   triangles too), of MNE's shape.
%
%   Example:
%     src = qel_read_source_spaces ('sample-oct-6-src.fif');
%     lh = src(1).rr(src(1).vertno + 1, :);     % the left hemisphere's sources
%
%   See also QEL_READ_FORWARD, QEL_READ_INVERSE, QEL_READ_BEM_SURFACES.

  try
    if nargin ~= 1
      error ('qel_core:badArgument', 'usage: src = qel_read_source_spaces (F) (%d inputs given)', nargin);
    end
    src_ = qel_src_open (F);
    closer = onCleanup (@() qel_src_close (src_));
    T = qel_src_tags (src_);
    src = qel_space_read (qel_src_span (src_), T, 0);
  catch err
    qel_err_rethrow (err, 'qel_read_source_spaces');
  end
end
