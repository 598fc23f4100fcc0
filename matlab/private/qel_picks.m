function idx = qel_picks (picks, ch_names, cmd)
%QEL_PICKS  Channel picks, names or 1-based indices, as indices.
%
%   Empty picks are every channel in file order.
  n = numel (ch_names);
  if isempty (picks)
    idx = 1:n;
    return;
  end
  if ischar (picks)
    picks = {picks};
  end
  if iscell (picks)
    idx = zeros (1, numel (picks));
    for j = 1:numel (picks)
      if ~ischar (picks{j})
        error ('qel_core:badArgument', '%s: picks must be channel names or 1-based indices', cmd);
      end
      hit = find (strcmp (ch_names, picks{j}), 1);
      if isempty (hit)
        error ('qel_core:badArgument', '%s: no channel is named ''%s''', cmd, picks{j});
      end
      idx(j) = hit;
    end
  elseif isnumeric (picks) && isreal (picks) && isvector (picks)
    idx = double (reshape (picks, 1, []));
    bad = find (~isfinite (idx) | idx ~= fix (idx) | idx < 1 | idx > n, 1);
    if ~isempty (bad)
      error ('qel_core:badArgument', '%s: pick %g is not a channel index from 1 to %d', cmd, idx(bad), n);
    end
  else
    error ('qel_core:badArgument', '%s: picks must be channel names or 1-based indices', cmd);
  end
end
