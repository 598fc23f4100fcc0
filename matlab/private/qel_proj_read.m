function [projs, ev] = qel_proj_read (V, T, mi, rename)
%QEL_PROJ_READ  The SSP projectors of a measurement-info block.
%
%   The items of the first projector block in block mi (0: anywhere in
%   the file), each a struct with desc, kind, active, col_names and data
%   (nvec x ncol), as MNE-Python reads them.
%   [projs, ev] = qel_proj_read (...): ev, a cell with each item's
%   explained variance (a PCA projector's), [] where none is stored.
  projs = struct ('desc', {}, 'kind', {}, 'active', {}, 'col_names', {}, 'data', {});
  ev = cell (1, 0);
  C = qel_tag_codes ();
  pb = qel_tag_find_blocks (T, C.FIFFB_PROJ, mi);
  if isempty (pb)
    return;
  end
  items = qel_tag_find_blocks (T, C.FIFFB_PROJ_ITEM, pb(1));
  for j = 1:numel (items)
    d = qel_tag_dir (T, items(j));
    kd = T.kind(d);
    desc = first_of (d, kd, C.FIFF_COMMENT);
    if isempty (desc)
      desc = first_of (d, kd, C.FIFF_NAME);
    end
    need = {desc, first_of(d, kd, C.FIFF_PROJ_ITEM_KIND), first_of(d, kd, C.FIFF_PROJ_ITEM_NVEC), ...
            first_of(d, kd, C.FIFF_PROJ_ITEM_CH_NAME_LIST), first_of(d, kd, C.FIFF_PROJ_ITEM_VECTORS)};
    what = {'description', 'kind', 'vector count', 'channel list', 'vectors'};
    for q = 1:numel (need)
      if isempty (need{q})
        error ('qel_core:badFile', 'projector item %d of %s has no %s', j, V.src.name, what{q});
      end
    end
    p.desc = qel_tag_read (V, T, desc, 'text');
    p.kind = qel_tag_read (V, T, need{2}, 'count');
    nvec = qel_tag_read (V, T, need{3}, 'count');
    names = qel_tag_split_names (qel_tag_read (V, T, need{4}, 'text'));
    data = qel_tag_read (V, T, need{5}, 'matrix');
    act = first_of (d, kd, C.FIFF_MNE_PROJ_ITEM_ACTIVE);
    p.active = ~isempty (act) && qel_tag_read (V, T, act, 'count') ~= 0;
    if size (data, 1) == numel (names) && size (data, 2) == nvec
      data = data.';
    end
    if size (data, 2) ~= numel (names)
      error ('qel_core:badFile', 'projector item %d of %s has %d channel names for %d columns', ...
             j, V.src.name, numel (names), size (data, 2));
    end
    p.col_names = qel_info_long_names (names, rename);
    p.data = data;
    projs(end + 1) = p;
    ev{end + 1} = qel_tag_read (V, T, first_of (d, kd, C.FIFF_MNE_ICA_PCA_EXPLAINED_VAR), 'number'); %#ok<AGROW>
  end
end

function t = first_of (d, kd, kind)
  t = d(find (kd == kind, 1));
end
