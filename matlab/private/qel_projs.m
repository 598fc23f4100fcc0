function projs = qel_projs (Bs, at, T, mi, rename, caller, name)
%QEL_PROJS  The SSP projectors of a measurement-info block.
%
%   The items of the first projector block (313) in block mi, each a struct
%   with desc, kind, active, col_names and data (nvec x ncol), as MNE-Python
%   reads them.
  projs = struct ('desc', {}, 'kind', {}, 'active', {}, 'col_names', {}, 'data', {});
  pb = qel_find_blocks (T, 313, mi);
  if isempty (pb)
    return;
  end
  items = qel_find_blocks (T, 314, pb(1));
  for j = 1:numel (items)
    d = qel_dir (T, items(j));
    kd = T.kind(d);
    desc = first_of (d, kd, 206);
    if isempty (desc)
      desc = first_of (d, kd, 233);
    end
    need = {desc, first_of(d, kd, 3411), first_of(d, kd, 3414), first_of(d, kd, 3417), first_of(d, kd, 3415)};
    what = {'description', 'kind', 'vector count', 'channel list', 'vectors'};
    for q = 1:numel (need)
      if isempty (need{q})
        error ('qel_core:badFile', '%s: projector item %d of %s has no %s', caller, j, name, what{q});
      end
    end
    p.desc = qel_tag_text (Bs, at (desc), T.size(desc));
    p.kind = int_of (Bs, at, T, need{2});
    nvec = int_of (Bs, at, T, need{3});
    names = qel_split_names (qel_tag_text (Bs, at (need{4}), T.size(need{4})));
    data = qel_tag_matrix (Bs, at (need{5}), T.type(need{5}), caller);
    act = first_of (d, kd, 3560);
    p.active = ~isempty (act) && int_of (Bs, at, T, act) ~= 0;
    if size (data, 1) == numel (names) && size (data, 2) == nvec
      data = data.';
    end
    if size (data, 2) ~= numel (names)
      error ('qel_core:badFile', '%s: projector item %d of %s has %d channel names for %d columns', ...
             caller, j, name, numel (names), size (data, 2));
    end
    p.col_names = qel_rename (names, rename);
    p.data = data;
    projs(end + 1) = p;
  end
end

function t = first_of (d, kd, kind)
  t = d(find (kd == kind, 1));
end

function v = int_of (Bs, at, T, i)
  if T.size(i) < 4
    error ('qel_core:badFile', 'the integer tag at byte %d is empty', T.pos(i));
  end
  x = qel_core (17, Bs, at (i));
  v = x(1);
end
