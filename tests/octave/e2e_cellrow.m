function c = e2e_cellrow (c)
%E2E_CELLROW  A cell as MNE's lists come out of a .mat file, as a 1 x N row.
%  An empty one (scipy writes [] or 0 x 0) becomes cell (1, 0).
  if isempty (c)
    c = cell (1, 0);
  else
    c = reshape (c, 1, []);
  end
end
