function idx = qel_events_equalize (events, event_id, event_ids, method)
%QEL_EVENTS_EQUALIZE  The epochs equalize_event_counts drops, 0-based.
%
%   idx = qel_events_equalize (events, event_id, event_ids, method):
%   events the epochs' n x 3 events, event_id their n x 2 cell {name,
%   code}, event_ids [] (every name) or a cell of names or of cells of
%   names (groups counted together), method 'mintime' or 'truncate'.  idx
%   (a row) is MNE's: group by group, the positions among the epochs of
%   those dropped so that each group has as many as the smallest; a name
%   of '/'-separated tags matches as MNE matches it.
  names = reshape (event_id(:, 1), 1, []);
  codes = cell2mat (reshape (event_id(:, 2), 1, []));
  [groups, tagging] = resolve (event_ids, names);
  n = numel (groups);
  pos = cell (1, n);
  for g = 1:n
    hit = match (groups{g}, names);
    if isempty (hit)
      error ('qel_core:badArgument', 'event_ids: no event name of the epochs matches %s (they have %s)', ...
             qel_err_names (groups{g}), qel_err_names (names));
    end
    pos{g} = find (ismember (events(:, 3), codes(hit)));
  end
  if tagging
    % Groups of tags must not share an event sample (MNE looks at the
    % first two groups only; every pair here).
    for a = 1:n
      for b = a + 1:n
        both = intersect (events(pos{a}, 1), events(pos{b}, 1));
        if ~isempty (both)
          error ('qel_core:badArgument', ['event_ids{%d} and event_ids{%d} share events (at sample %d): ', ...
                 'give groups of tags that select apart'], a, b, both(1));
        end
      end
    end
  end
  counts = cellfun ('numel', pos);
  [~, s] = min (counts);
  small = double (events(pos{s}, 1));
  idx = zeros (1, 0);
  for g = 1:n
    t = double (events(pos{g}, 1));
    if strcmp (method, 'mintime')
      keep = min_time_diff (reshape (small, 1, []), reshape (t, 1, []));
    else
      keep = (1:numel (t)) <= numel (small);
    end
    idx = [idx, reshape(pos{g}(~keep), 1, []) - 1]; %#ok<AGROW>
  end
end

function [groups, tagging] = resolve (ids, names)
  % What equalize_event_counts makes of event_ids: each a name or a
  % group; with '/' in the names, tags stand for the names having them.
  tagging = false;
  if isnumeric (ids) && isempty (ids)
    groups = names;
    return;
  end
  if isstruct (ids) && isscalar (ids)
    ids = fieldnames (ids)';
  end
  if ischar (ids)
    error ('qel_core:badArgument', 'event_ids must be a cell of names, not the text ''%s'' (write {''%s''})', ...
           qel_err_text (ids), qel_err_text (ids));
  end
  if ~iscell (ids) || ~all (cellfun (@(x) ischar (x) || iscellstr (x), ids(:)'))
    error ('qel_core:badArgument', 'event_ids must be [] or a cell of names or of cells of names');
  end
  if isempty (ids)
    error ('qel_core:badArgument', 'event_ids must have at least one element');
  end
  groups = reshape (ids, 1, []);
  if ~any (cellfun (@(x) any (x == '/'), names))
    return;
  end
  for g = 1:numel (groups)
    if ischar (groups{g})
      groups{g} = groups(g);
    end
    given = reshape (groups{g}, 1, []);
    known = ismember (given, names);
    tagging = tagging || ~all (known);
    if ~any (known)
      tags = cellfun (@(k) all (ismember (given, strsplit (k, '/'))), names);
      groups{g} = names(tags);
      if isempty (groups{g})
        error ('qel_core:badArgument', 'event_ids{%d}: %s matches no event name of the epochs (%s)', g, ...
               qel_err_names (given), qel_err_names (names));
      end
    elseif ~all (known)
      error ('qel_core:badArgument', 'event_ids{%d} mixes tags and event names (%s): give one or the other', ...
             g, qel_err_names (given));
    end
  end
end

function hit = match (keys, names)
  % match_event_names: a name matches a key when it has every tag of it.
  if ischar (keys)
    keys = {keys};
  end
  hit = false (1, numel (names));
  parts = cellfun (@(k) strsplit (k, '/'), names, 'UniformOutput', false);
  for k = 1:numel (keys)
    tags = strsplit (keys{k}, '/');
    hit = hit | cellfun (@(p) all (ismember (tags, p)), parts);
  end
  hit = find (hit);
end

function keep = min_time_diff (ts, tl)
  % _minimize_time_diff: drop, one at a time, the event whose removal
  % leaves the kept times closest to the shorter list's, position by
  % position (the shorter list held at its last time past its end).
  % Sample numbers are whole, so every sum is exact and the scores of
  % each removal come from two running sums, not a table of them.
  nS = numel (ts);
  nL = numel (tl);
  keep = true (1, nL);
  if nS < 2
    keep(:) = false;
    if nS == 1
      [~, j] = min (abs (tl - ts));
      keep(j) = true;
    end
    return;
  end
  for ii = 1:nL - nS
    K = find (keep);
    m = numel (K);
    t = tl(K);
    j = 1:m - 1;
    sx = ts(min (j, nS));
    w = 1 + (j <= nS);                   % d1 and d2 both count a place within the shorter list
    a = w .* abs (t(j) - sx);            % place j kept when the removal is after it
    b = w .* abs (t(j + 1) - sx);        % place j one on when the removal is at or before it
    ca = [0, cumsum(a)];
    cb = [0, cumsum(b)];
    scores = ca(1:m) + (cb(m) - cb(1:m));
    [~, r] = min (scores);
    keep(K(r)) = false;
  end
end
