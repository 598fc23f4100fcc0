function names = qel_split_names (s)
%QEL_SPLIT_NAMES  A colon-separated FIFF name list as a 1 x n cell row.
  z = find (s == char (0), 1);
  if ~isempty (z)
    s = s(1:z - 1);
  end
  names = regexp (s, ':', 'split');
end
