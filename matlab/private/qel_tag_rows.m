function x = qel_tag_rows (x, n, what, name)
%QEL_TAG_ROWS  A real dense two-dimensional value of n rows, or qel_core:badFile.
%
%   x = qel_tag_rows (x, n, what, name): x itself when it is a real, dense
%   matrix of two dimensions and n rows (vertices, normals, triangles of
%   a surface); else the error naming what, n and name.
  if ndims (x) ~= 2 || size (x, 1) ~= n || issparse (x) || ~isreal (x)
    error ('qel_core:badFile', '%s has %d %s stored in a %s matrix', what, n, name, mat2str (size (x)));
  end
end
