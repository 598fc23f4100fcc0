function [ev, sel, ids, drop_log] = qel_epo_repeated (ev, sel, ids, drop_log, how)
%QEL_EPO_REPEATED  Events at one sample, handled as mne.Epochs' event_repeated.
%
%   [ev, sel, ids, drop_log] = qel_epo_repeated (ev, sel, ids, drop_log,
%   how): ev the events asked for (n x 3), sel their rows among all events,
%   ids the event_id ({name, code; ...}), drop_log one entry per row of
%   all events; how 'error', 'drop' or 'merge'.  Events at distinct samples
%   are returned as they are.  Otherwise, as MNE's _handle_event_repeated:
%   'error' is qel_core:badArgument naming the first sample repeated;
%   'drop' keeps the first event of each sample, the events then in sample
%   order, the others' drop_log 'DROP DUPLICATE'; 'merge' keeps the first
%   of each sample in place, its previous value the one the events share
%   (else 0) and its code theirs or, when their codes differ, that of the
%   name made of their names ('a/b', sorted; one whose '/'-parts are the
%   same names is reused, else a new name with the lowest code unused),
%   the others' drop_log 'MERGE DUPLICATE'.  Then event_id keeps the names
%   whose codes the events still hold (as code or previous value).
  [u, first] = unique (ev(:, 1), 'first');
  if numel (u) == size (ev, 1)
    return;
  end
  switch how
    case 'error'
      s = u(find (accumarray (index_of (ev(:, 1), u), 1) > 1, 1));
      rows = sel(ev(:, 1) == s);
      error ('qel_core:badArgument', ['events %s of those asked for are at the same sample (%d): give ', ...
             'event_repeated ''drop'' or ''merge'' to keep one'], mat2str (rows), s);
    case 'drop'
      keep = reshape (first, 1, []);
      ev = ev(keep, :);
      gone = setdiff (sel, sel(keep));
      sel = sel(keep);
      reason = 'DROP DUPLICATE';
    otherwise
      [ev, ids, keep] = merge (ev, ids, u);
      gone = setdiff (sel, sel(keep));
      sel = sel(keep);
      reason = 'MERGE DUPLICATE';
  end
  for g = gone
    drop_log{g} = [drop_log{g}, {reason}];
  end
  held = ev(:, 2:3);
  ids = ids(ismember ([ids{:, 2}], held(:)), :);
  ids = reshape (ids, [], 2);
end

function [out, ids, keep] = merge (ev, ids, u)
  % _merge_events: each repeated sample in turn, in sample order.
  out = ev;
  drop = false (size (ev, 1), 1);
  n = accumarray (index_of (ev(:, 1), u), 1);
  for s = reshape (u(n > 1), 1, [])
    at = find (ev(:, 1) == s);
    prior = unique (ev(at, 2));
    if numel (prior) > 1
      prior = 0;
    end
    codes = unique (ev(at, 3));
    if numel (codes) == 1
      code = codes;
    else
      [code, ids] = merged_code (codes, ids, ev);
    end
    out(at(1), 2:3) = [prior, code];
    drop(at(2:end)) = true;
  end
  keep = find (~drop).';
  out = out(keep, :);
end

function [code, ids] = merged_code (codes, ids, ev)
  % The code of the name joining the names of codes: a name whose
  % '/'-parts are those names, else a new one.
  all_codes = [ids{:, 2}];
  parts = cell (1, numel (codes));
  for k = 1:numel (codes)
    parts{k} = ids{find (all_codes == codes(k), 1), 1};
  end
  want = unique (parts);
  for k = 1:size (ids, 1)
    have = unique (regexp (ids{k, 1}, '/', 'split'));
    if isequal (have(:), want(:))
      code = ids{k, 2};
      return;
    end
  end
  % The lowest code above 1 that neither event_id nor the events' values
  % hold, after the last of a run from the smallest.
  pool = unique ([all_codes(:); reshape(ev(:, 2:3), [], 1)]);
  if pool(1) > 1
    code = 1;
  else
    gap = find (diff (pool) > 1, 1);
    if isempty (gap)
      gap = numel (pool);
    end
    code = pool(gap) + 1;
  end
  name = strjoin (sort (parts), '/');
  again = find (strcmp (ids(:, 1), name), 1);
  if isempty (again)
    ids(end + 1, :) = {name, code};
  else
    ids{again, 2} = code;
  end
end

function j = index_of (x, u)
  [~, j] = ismember (x, u);
end
