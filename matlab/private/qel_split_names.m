function names = qel_split_names (s)
%QEL_SPLIT_NAMES  A colon-separated FIFF name list as a 1 x n cell row.
  s = qel_until_nul (s);
  cuts = [0, find(s == ':'), numel(s) + 1];
  t = reshape (s(s ~= ':'), 1, []);
  names = mat2cell (t, 1, diff (cuts) - 1);
end
