function names = qel_split_names (s)
%QEL_SPLIT_NAMES  A colon-separated FIFF name list as a 1 x n cell row.
  z = find (s == char (0), 1);
  if ~isempty (z)
    s = s(1:z - 1);
  end
  cuts = [0, find(s == ':'), numel(s) + 1];
  names = cell (1, numel (cuts) - 1);
  for j = 1:numel (names)
    names{j} = s(cuts(j) + 1:cuts(j + 1) - 1);
  end
end
