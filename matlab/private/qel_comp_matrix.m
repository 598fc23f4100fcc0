function M = qel_comp_matrix (info, from, to, src)
%QEL_COMP_MATRIX  The operator that takes data from one compensation grade to another.
%
%   M = qel_comp_matrix (info, from, to, src)
%
%   nchan x nchan, as MNE-Python's make_compensator (info, from, to):
%   back to grade 0 through the inverse of (I - C_from), then (I - C_to),
%   where C_g is the matrix of info.comps of kind g placed at its channels'
%   rows and columns.  [] when from equals to.  Every grade other than 0
%   must have its matrix (the caller has checked); src names the file for
%   the messages.
  M = [];
  if from == to
    return;
  end
  n = info.nchan;
  I = eye (n);
  if from ~= 0
    A = I - placed (info, from, src);
    % Solved against the identity, as numpy's inv does it (LU, then solve).
    state = warning ('off', 'all');
    try
      from_0 = A \ I;
    catch err
      warning (state);
      rethrow (err);
    end
    warning (state);
    if ~all (isfinite (from_0(:)))
      error ('qel_core:badFile', 'the compensation matrix of grade %d in %s cannot be undone (singular)', ...
             from, src);
    end
  end
  if to ~= 0
    to_g = I - placed (info, to, src);
  end
  if from == 0
    M = to_g;
  elseif to == 0
    M = from_0;
  else
    M = to_g * from_0;
  end
end

function P = placed (info, grade, src)
  % The matrix of one grade at the rows and columns of its channels: rows
  % whose channel the data lack are left out, and a column of a channel
  % named twice adds to it twice (selection matrices, as MNE-Python forms them).
  k = find ([info.comps.kind] == grade, 1);
  D = info.comps(k).data;
  names = info.ch_names;
  n = info.nchan;
  nc = times_in (D.col_names, names);
  bad = find (nc ~= 1, 1);
  if ~isempty (bad)
    what = {'lacks', 'has more than one'};
    error ('qel_core:badFile', '%s %s channel ''%s'' of the compensation matrix of grade %d', ...
           src, what{1 + (nc(bad) > 1)}, qel_err_text (D.col_names{bad}), grade);
  end
  [~, at] = ismember (D.col_names, names);
  pre = zeros (D.ncol, n);
  pre(sub2ind (size (pre), 1:D.ncol, at)) = 1;
  nr = times_in (names, D.row_names);
  bad = find (nr > 1, 1);
  if ~isempty (bad)
    error ('qel_core:badFile', 'the compensation matrix of grade %d in %s names channel ''%s'' in %d rows', ...
           grade, src, qel_err_text (names{bad}), nr(bad));
  end
  [hit, r] = ismember (names, D.row_names);
  post = zeros (n, D.nrow);
  post(sub2ind (size (post), find (hit), r(hit))) = 1;
  P = post * (D.data * pre);
end

function n = times_in (a, b)
  % How many times each name of a is in b.
  [u, ~, in_u] = unique (b);
  counts = accumarray (in_u(:), 1)';
  [hit, at] = ismember (a, u);
  n = zeros (1, numel (a));
  n(hit) = counts(at(hit));
end
