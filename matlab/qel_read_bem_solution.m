function bem = qel_read_bem_solution (F)
%QEL_READ_BEM_SOLUTION  Read a BEM solution (-bem-sol.fif).
%
%   bem = qel_read_bem_solution (F)
%
%   F is a file name or the bytes of a FIFF file as a uint8 vector.  bem
%   is what MNE-Python's read_bem_solution(F) gives:
%
%     surfs        1 x n struct array of the surfaces (see
%                  QEL_READ_BEM_SURFACES; three are put in the order head,
%                  outer skull, inner skull), each completed as MNE-Python
%                  completes them: nn worked out anew from the triangles,
%                  tri_area (1 x ntri), tri_cent, tri_nn (ntri x 3),
%                  neighbor_tri (1 x np cell of each vertex's triangles,
%                  0-based)
%     solution     nsol x nsol, the linear collocation solution
%     bem_method   2 (linear collocation)
%     solver       'mne' (or 'openmeeg', whose solution is the 1 x n
%                  packed triangle as stored)
%     is_sphere    false
%     nsol         the number of vertices the solution spans
%     sigma, source_mult, field_mult   1 x n conductivity terms
%     gamma        n x n
%
%   A surface with a vertex of fewer than three triangles, or a solution
%   that does not fit the surfaces, is an error (qel_core:badFile), as in
%   MNE-Python.
%
%   See also QEL_READ_BEM_SURFACES, QEL_READ_FORWARD.

  try
    if nargin ~= 1
      error ('qel_core:badArgument', 'usage: bem = qel_read_bem_solution (F) (%d inputs given)', nargin);
    end
    src = qel_src_open (F);
    closer = onCleanup (@() qel_src_close (src));
    T = qel_src_tags (src);
    bem = qel_bem_solution (qel_src_span (src), T);
  catch err
    qel_err_rethrow (err, 'qel_read_bem_solution');
  end
end
