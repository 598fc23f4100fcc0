function names = qel_info_long_names (names, rename)
%QEL_INFO_LONG_NAMES  Channel names with the short names of long-named channels
%  replaced: rename is the 2 x n cell of (old; new) names from qel_info_channels.
  if isempty (rename)
    return;
  end
  for j = 1:numel (names)
    hit = find (strcmp (rename(1, :), names{j}), 1);
    if ~isempty (hit)
      names{j} = rename{2, hit};
    end
  end
end
