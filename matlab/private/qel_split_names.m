function names = qel_split_names (s)
%QEL_SPLIT_NAMES  A colon-separated FIFF name list as a 1 x n cell row.
  z = find (s == char (0), 1);
  if ~isempty (z)
    s = s(1:z - 1);
  end
  cuts = [0, find(s == ':'), numel(s) + 1];
  t = reshape (s(s ~= ':'), 1, []);
  names = mat2cell (t, 1, diff (cuts) - 1);
end
