function [grad, elec] = qel_ft_sens (info)
%QEL_FT_SENS  FieldTrip's grad and elec of an info, as its FIFF path builds them.
%
%   [grad, elec] = qel_ft_sens (info): grad ([] without Neuromag MEG
%   channels) and elec ([] without EEG channels) as FieldTrip's FIFF path
%   builds them, already in the form its ft_datatype_sens gives them (which
%   then changes nothing), fields in alphabetical order.  grad: balance
%   (current {}, and each projector as a montage: tra its SSP operator on
%   all channels, labelnew and labelold the channel names, under its
%   description made a field name as FieldTrip makes it: lower case, other
%   than word characters '_', no '_' at either end, 'x' before a digit, at
%   most 63), chanori and chanpos (qel_ft_chanpos), chantype, chanunit
%   ('T' for magnetometers and axial gradiometers, 'T/cm' for planar ones,
%   whose weights are divided by their baseline, 'unknown' without a
%   type), coilori, coilpos, coordsys 'neuromag', label, tra, type
%   (neuromag306, neuromag122 or babysquid74 where the coils say so;
%   neuromag306 for most of a 306's planar or magnetometer names alone),
%   unit 'cm'.  elec: chanpos, chantype 'eeg', chanunit 'V', elecpos,
%   label, unit 'cm'.
%   Coils: a magnetometer (coil 3022, 3023, 3024, 8101) one at the
%   channel's position plus 0.3 mm along its z axis; a planar gradiometer
%   (2, 3012, 3013, 3014) two, 8.4 mm either way along its x axis (weights
%   -1, +1); a babySQUID axial gradiometer (7001) at the position and 5 cm
%   up its z axis (+1, -1).  Positions in head coordinates through
%   dev_head_t (then through the inverse of ctf_head_t where there is one).
%   EEG positions from the channels' loc for up to 60 channels, else from
%   the EEG digitization points after the reference one.
%   CTF recordings (MEG or reference channels of coil types 5001..5004):
%   the grad FieldTrip's path builds when given coilaccuracy 0 (its
%   default builds none): MEG and reference channels with the point
%   approximation of their coils, unit 'm', chantype 'meggrad', 'refmag',
%   'refgrad', type ctf275, ctf151, ctf64 or ctf by the number of CTF MEG
%   names; and, which that path lacks, each compensation matrix C as a
%   montage I - C named by its kind (G1BR, G2BR, G3BR, ...).  Data stored
%   at a grade: MEG channels whose coil type carries it get their coils
%   too (there they are dropped), the weights balanced by that grade's
%   montage and balance.current naming it, as FieldTrip's CTF reader
%   leaves a balanced grad.  Other coil types get no coils, as there.

  C = qel_tag_codes ();
  chs = info.chs;
  n = numel (chs);
  trans = cell (1, n);
  for k = 1:n
    L = chs(k).loc(:);
    trans{k} = [reshape(L([4:12, 1:3]), 3, 4); 0, 0, 0, 1];
  end
  meg = ismember ([chs.kind], [C.FIFFV_MEG_CH, C.FIFFV_REF_MEG_CH]);
  frame = [chs.coord_frame];
  steps = {};
  if ~isempty (info.dev_head_t)
    steps(end + 1, :) = {info.dev_head_t, C.FIFFV_COORD_DEVICE, C.FIFFV_COORD_HEAD};
    if ~isempty (info.ctf_head_t)
      X = info.ctf_head_t;
      steps(end + 1, :) = {inv(X.trans), X.to, X.from};
    end
  end
  for s = 1:size (steps, 1)
    for k = find (meg & frame == steps{s, 2})
      trans{k} = steps{s, 1} * trans{k};
      frame(k) = steps{s, 3};
    end
  end
  balance = struct ('current', {{}});
  % Each projector a montage of its own, as if applied (bad channels kept).
  for p = 1:numel (info.projs)
    try
      M = qel_proj_operator (info.projs(p), info.ch_names, {}, true);
    catch err
      % A projector that spans all the channels leaves nothing: its
      % montage is zero, the header still read (as FieldTrip's path reads it).
      if ~strcmp (err.identifier, 'qel_core:projNoComponents')
        rethrow (err);
      end
      M = zeros (numel (info.ch_names));
    end
    balance.(field_name (info.projs(p).desc)) = struct ('tra', M, 'labelnew', {info.ch_names}, ...
                                                        'labelold', {info.ch_names});
  end
  coil = [chs.coil_type];
  if any (meg & ismember (mod (coil, 65536), [5001, 5002, 5003, 5004]))
    grad = ctf_grad (info, trans, balance);
    elec = eeg_elec (info);
    return;
  end
  kinds = {[3022, 3023, 3024, 8101], 'megmag', [0.0003, 0, 0], 1; ...
           [3012, 3013, 3014, 2], 'megplanar', [0.0003, -0.0084, 0; 0.0003, 0.0084, 0], [-1, 1]; ...
           7001, 'megaxial', [0, 0, 0; 0.05, 0, 0], [1, -1]};
  cls = zeros (1, n);
  for c = 1:size (kinds, 1)
    cls(ismember (coil, kinds{c, 1})) = c;
  end
  sel = find (cls > 0);
  ncoil = [1, 2, 2];
  total = sum (ncoil(cls(sel)));
  pos = zeros (total, 3);
  ori = zeros (total, 3);
  w = zeros (total, 2);      % [channel, weight] of each coil
  j = 0;
  for i = 1:numel (sel)
    t = trans{sel(i)};
    c = cls(sel(i));
    off = kinds{c, 3};      % along z, along x, (unused)
    for q = 1:size (off, 1)
      j = j + 1;
      pos(j, :) = (t(1:3, 4) + off(q, 1) * t(1:3, 3) + off(q, 2) * t(1:3, 1)).';
      ori(j, :) = t(1:3, 3).';
      w(j, :) = [i, kinds{c, 4}(q)];
    end
  end
  label = reshape (deblank (info.ch_names(sel)), [], 1);
  types = reshape (kinds(cls(sel), 2), [], 1);
  grad = [];
  if ~isempty (label)
    tra = zeros (numel (label), size (pos, 1));
    tra(sub2ind (size (tra), w(:, 1), (1:size (w, 1)).')) = w(:, 2);
    P = struct ('coilpos', 100 * pos, 'coilori', ori, 'tra', tra, 'label', {label}, 'chantype', {types});
    nplanar = sum (strcmp (types, 'megplanar'));
    nmag = sum (strcmp (types, 'megmag'));
    if any (strcmp (types, 'megaxial'))
      P.type = 'babysquid74';
    elseif nplanar > 122 && nmag > 0
      P.type = 'neuromag306';
    elseif nplanar <= 122 && nmag == 0
      P.type = 'neuromag122';
    else
      P = named_type (P);
    end
    grad = final_grad (P, balance);
  end
  elec = eeg_elec (info);
end

function elec = eeg_elec (info)
  C = qel_tag_codes ();
  chs = info.chs;
  elec = [];
  eeg = find ([chs.kind] == C.FIFFV_EEG_CH);
  if ~isempty (eeg)
    epos = nan (numel (eeg), 3);
    if numel (eeg) <= 60
      for k = 1:numel (eeg)
        epos(k, :) = chs(eeg(k)).loc(1:3).';
      end
    elseif ~isempty (info.dig)
      % The EEG points after the first (the reference).
      pts = find ([info.dig.kind] == C.FIFFV_POINT_EEG);
      pts = pts(2:end);
      for k = 1:min (numel (eeg), numel (pts))
        epos(k, :) = info.dig(pts(k)).r(:).';
      end
    end
    n = numel (eeg);
    elec = struct ('chanpos', 100 * epos, 'chantype', {repmat({'eeg'}, n, 1)}, 'chanunit', {repmat({'V'}, n, 1)}, ...
                   'elecpos', 100 * epos, 'label', {reshape(deblank(info.ch_names(eeg)), [], 1)}, 'unit', 'cm');
  end
end

function grad = ctf_grad (info, trans, balance)
  % CTF coils as FieldTrip's mne2grad builds them from the point
  % approximation (accuracy 0) of the coil definitions, in m: each coil's
  % points through the channel's transform, the channel at its origin,
  % oriented along its z axis; chantype by kind and coil type, chanunit by
  % the FIFF unit.  The coil type is taken without the grade, so that MEG
  % channels stored at a compensation grade get their coils too.
  C = qel_tag_codes ();
  chs = info.chs;
  %        coil  weights   points (m)                  chantype
  defs = {5001, [1; -1], [0, 0, 0; 0, 0, 0.05],       'meggrad'; ...
          5002, 1,       [0, 0, 0],                   'refmag'; ...
          5003, [1; -1], [0, 0, 0; 0, 0, 0.0786],     'refgrad'; ...
          5004, [1; -1], [0.0393, 0, 0; -0.0393, 0, 0], 'refgrad'};
  kind = [chs.kind];
  coil = mod ([chs.coil_type], 65536);
  pos = zeros (0, 3);
  ori = zeros (0, 3);
  w = zeros (0, 2);
  keep = false (1, numel (chs));
  types = cell (numel (chs), 1);
  for k = find (ismember (kind, [C.FIFFV_MEG_CH, C.FIFFV_REF_MEG_CH]))
    d = find ([defs{:, 1}] == coil(k));
    if isempty (d)
      continue;
    end
    keep(k) = true;
    H = trans{k};
    R = H;
    R(1:3, 4) = 0;
    p = defs{d, 3};
    pts = size (p, 1);
    % As FieldTrip's ft_warp_apply: [x, 1] * M(1:3, :)'.
    pos(end + 1:end + pts, :) = [p, ones(pts, 1)] * H(1:3, :)';
    ori(end + 1:end + pts, :) = [repmat([0, 0, 1], pts, 1), ones(pts, 1)] * R(1:3, :)';
    w(end + 1:end + pts, :) = [repmat(k, pts, 1), defs{d, 2}];
    types{k} = defs{d, 4};
    if kind(k) == C.FIFFV_MEG_CH && d > 1
      types{k} = 'meg';
    elseif kind(k) == C.FIFFV_REF_MEG_CH && d == 1
      types{k} = 'ref';
    end
  end
  grad = [];
  if ~any (keep)
    return;
  end
  idx = find (keep);
  [~, row] = ismember (w(:, 1), idx);
  tra = zeros (numel (idx), size (pos, 1));
  tra(sub2ind (size (tra), row, (1:size (w, 1)).')) = w(:, 2);
  label = reshape (info.ch_names(idx), [], 1);
  chanpos = zeros (numel (idx), 3);
  chanori = zeros (numel (idx), 3);
  for j = 1:numel (idx)
    H = trans{idx(j)};
    R = H;
    R(1:3, 4) = 0;
    chanpos(j, :) = H(1:3, 4).';
    chanori(j, :) = [0, 0, 1, 1] * R(1:3, :)';
  end
  units = {107, 'V'; 112, 'T'; 201, 'T/m'};
  chanunit = repmat ({'unknown'}, numel (idx), 1);
  for u = 1:size (units, 1)
    chanunit([chs(idx).unit] == units{u, 1}) = units(u, 2);
  end
  chantype = types(idx);
  [balance, tra] = ctf_balance (info, balance, label, chantype, chanunit, tra);
  grad = struct ('balance', balance, 'chanori', chanori, 'chanpos', chanpos, 'chantype', {chantype}, ...
                 'chanunit', {chanunit}, 'coilori', ori, 'coilpos', pos, 'label', {label}, 'tra', tra, ...
                 'type', ctf_type (label, chantype), 'unit', 'm');
end

function [balance, tra] = ctf_balance (info, balance, label, chantype, chanunit, tra)
  % Each compensation matrix C as a montage I - C on the grad's channels
  % (FieldTrip's G1BR, G2BR, G3BR: the CTF kind's four letters); at the
  % grade the data are stored, the weights balanced by it and
  % balance.current naming it, as FieldTrip's CTF reader leaves them.
  n = numel (label);
  stored = qel_comp_grade (info, 'the recording');
  for c = 1:numel (info.comps)
    X = info.comps(c);
    [~, r] = ismember (X.data.row_names, label);
    [~, k] = ismember (X.data.col_names, label);
    M = eye (n);
    M(r(r > 0), k(k > 0)) = M(r(r > 0), k(k > 0)) - X.data.data(r > 0, k > 0);
    name = comp_name (X);
    balance.(name) = struct ('tra', M, 'labelnew', {label}, 'chantypenew', {chantype}, 'chanunitnew', {chanunit}, ...
                             'labelold', {label}, 'chantypeold', {chantype}, 'chanunitold', {chanunit});
    if ~isempty (stored) && stored ~= 0 && X.kind == stored
      tra = M * tra;
      balance.current = {name};
    end
  end
end

function name = comp_name (X)
  % 'G1BR' from the kind 0x47314252, as FieldTrip names its CTF balancing.
  b = bitand (bitshift (double (X.ctfkind), [-24, -16, -8, 0]), 255);
  name = char (b);
  if ~all ((b >= 48 & b <= 57) | (b >= 65 & b <= 90) | (b >= 97 & b <= 122)) || b(1) < 65
    name = sprintf ('comp%d', X.kind);
  end
end

function t = ctf_type (label, chantype)
  % FieldTrip's ft_senstype compares the labels (the part before the dash)
  % with its lists of each CTF system's names; here their number decides.
  stem = regexprep (label, '-.*$', '');
  nmeg = sum (~cellfun (@isempty, regexp (stem(strcmp (chantype, 'meggrad')), '^M[LRZ][A-Z]\d\d$', 'once')));
  if nmeg > 0.8 * 275
    t = 'ctf275';
  elseif nmeg > 0.8 * 151
    t = 'ctf151';
  elseif nmeg > 0.8 * 64
    t = 'ctf64';
  else
    t = 'ctf';
  end
end

function P = named_type (P)
  % Where the coils give no type, ft_datatype_sens takes one from the
  % names: 80 % of a Neuromag 306's planar (204) or magnetometer (102)
  % names make it a neuromag306 (a subset), the names here told by their
  % form ('MEG 0113': a group 01..26, a place 1..4, the sensor 1 for a
  % magnetometer, 2 or 3 for a gradiometer).
  tok = regexp (P.label, '^MEG ?(0[1-9]|1\d|2[0-6])[1-4]([123])$', 'tokens', 'once');
  ok = ~cellfun (@isempty, tok);
  last = cellfun (@(t) t{end}, tok(ok), 'UniformOutput', false);
  if sum (~strcmp (last, '1')) > 0.8 * 204
    P.type = 'neuromag306';
  elseif sum (strcmp (last, '1')) > 0.8 * 102
    P.type = 'neuromag306';
  end
end

function grad = final_grad (P, balance)
  % What ft_datatype_sens makes of the grad its FIFF path builds, so that
  % it changes nothing: channel positions, units (a planar channel's
  % weights over its baseline, in T/cm, as its neuromag default scales
  % them), the fields in alphabetical order.
  [chanpos, chanori] = qel_ft_chanpos (P);
  n = numel (P.label);
  chanunit = repmat ({'unknown'}, n, 1);
  type = '';
  if isfield (P, 'type')
    type = P.type;
  end
  tra = P.tra;
  if strncmp (type, 'neuromag', 8) || strcmp (type, 'babysquid74')
    chanunit(ismember (P.chantype, {'megmag', 'megaxial', 'megplanar'})) = {'T'};
  end
  if strncmp (type, 'neuromag', 8)
    for i = find (strcmp (P.chantype, 'megplanar')).'
      c = find (tra(i, :) ~= 0);
      tra(i, :) = tra(i, :) / norm (P.coilpos(c(1), :) - P.coilpos(c(2), :));
      chanunit{i} = 'T/cm';
    end
  end
  grad = struct ('balance', balance, 'chanori', chanori, 'chanpos', chanpos, 'chantype', {P.chantype}, ...
                 'chanunit', {chanunit}, 'coilori', P.coilori, 'coilpos', P.coilpos, 'coordsys', 'neuromag', ...
                 'label', {P.label}, 'tra', tra);
  if ~isempty (type)
    grad.type = type;
  end
  grad.unit = 'cm';
end

function f = field_name (desc)
  f = lower (desc);
  if isempty (f)
    f = 'x';
  end
  f(regexp (f, '\W')) = '_';
  f = regexprep (f, '^_+|_+$', '');
  if isempty (f) || (f(1) >= '0' && f(1) <= '9')
    f = ['x', f];
  end
  f = f(1:min (end, 63));
end
