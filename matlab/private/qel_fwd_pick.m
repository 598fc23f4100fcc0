function fwd = qel_fwd_pick (fwd, include, exclude)
%QEL_FWD_PICK  A forward solution's channels picked, as MNE-Python's pick_channels_forward.
%
%   fwd = qel_fwd_pick (fwd, include, exclude): include and exclude are
%   names or cells of channel names ({} for none; exclude 'bads' for the
%   info's bad channels; anything else is qel_core:badArgument).  With both empty fwd is kept whole; else the
%   rows of sol (and sol_grad) named in include (all when empty) and not
%   in exclude, in the solution's order, and the info's channels alike.
%   Nothing left, or rows and channels that disagree, is
%   qel_core:badArgument (a pick the file lacks).
  include = names_of (include, 'include', false);
  exclude = names_of (exclude, 'exclude', true);
  if isempty (include) && isempty (exclude)
    return;
  end
  if ischar (exclude)
    exclude = fwd.info.bads;
  end
  sel_sol = picked (fwd.sol.row_names, include, exclude);
  sel_info = picked (fwd.info.ch_names, include, exclude);
  if numel (sel_sol) ~= numel (sel_info)
    error ('qel_core:badArgument', 'the forward solution and its info pick %d and %d channels: their names differ', ...
           numel (sel_sol), numel (sel_info));
  end
  if isempty (sel_sol)
    error ('qel_core:badArgument', 'no channel remains after picking');
  end
  fwd.sol.data = fwd.sol.data(sel_sol, :);
  fwd.orig_sol = fwd.orig_sol(sel_sol, :);
  fwd.sol.nrow = numel (sel_sol);
  fwd.sol.row_names = fwd.sol.row_names(sel_sol);
  fwd.nchan = numel (sel_sol);
  fwd.info.chs = fwd.info.chs(sel_info);
  fwd.info.ch_names = fwd.info.ch_names(sel_info);
  fwd.info.nchan = numel (sel_info);
  fwd.info.bads = reshape (fwd.info.bads(ismember (fwd.info.bads, fwd.sol.row_names)), 1, []);
  if ~isempty (fwd.sol_grad)
    fwd.sol_grad.data = fwd.sol_grad.data(sel_sol, :);
    fwd.orig_sol_grad = fwd.orig_sol_grad(sel_sol, :);
    fwd.sol_grad.nrow = numel (sel_sol);
    fwd.sol_grad.row_names = fwd.sol_grad.row_names(sel_sol);
  end
end

function v = names_of (v, what, bads)
  % a name, a cell of names, or (exclude) 'bads'
  if bads && ischar (v) && strcmp (v, 'bads')
    return;
  end
  if ischar (v) && (isempty (v) || size (v, 1) == 1)
    v = {v};
    if isempty (v{1})
      v = {};
    end
  end
  if ~iscellstr (v)
    error ('qel_core:badArgument', '%s must be a channel name or a cell of names', what);
  end
  v = reshape (v, 1, []);
end

function sel = picked (names, include, exclude)
  % pick_channels (ordered=False): the names' order
  keep = true (1, numel (names));
  if ~isempty (include)
    keep = ismember (names, include);
  end
  sel = find (keep & ~ismember (names, exclude));
end
