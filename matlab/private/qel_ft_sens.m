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
%   (neuromag306, neuromag122 or babysquid74, where the coils say so),
%   unit 'cm'.  elec: chanpos, chantype 'eeg', chanunit 'V', elecpos,
%   label, unit 'cm'.
%   Coils: a magnetometer (coil 3022, 3023, 3024, 8101) one at the
%   channel's position plus 0.3 mm along its z axis; a planar gradiometer
%   (2, 3012, 3013, 3014) two, 8.4 mm either way along its x axis (weights
%   -1, +1); a babySQUID axial gradiometer (7001) at the position and 5 cm
%   up its z axis (+1, -1).  Positions in head coordinates through
%   dev_head_t (then through the inverse of ctf_head_t where there is one).
%   EEG positions from the channels' loc for up to 60 channels, else from
%   the EEG digitization points after the reference one.  Other coil types
%   (CTF among them) get no coils, as there.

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
  coil = [chs.coil_type];
  kinds = {[3022, 3023, 3024, 8101], 'megmag', [0.0003, 0, 0], 1; ...
           [3012, 3013, 3014, 2], 'megplanar', [0.0003, -0.0084, 0; 0.0003, 0.0084, 0], [-1, 1]; ...
           7001, 'megaxial', [0, 0, 0; 0.05, 0, 0], [1, -1]};
  pos = zeros (0, 3);
  ori = zeros (0, 3);
  w = zeros (0, 2);          % [channel, weight] of each coil
  label = cell (0, 1);
  types = cell (0, 1);
  for k = 1:n
    c = find (cellfun (@(v) any (v == coil(k)), kinds(:, 1)));
    if isempty (c)
      continue;
    end
    t = trans{k};
    off = kinds{c, 3};      % along z, along x, (unused)
    for j = 1:size (off, 1)
      pos(end + 1, :) = (t(1:3, 4) + off(j, 1) * t(1:3, 3) + off(j, 2) * t(1:3, 1)).'; %#ok<AGROW>
      ori(end + 1, :) = t(1:3, 3).'; %#ok<AGROW>
      w(end + 1, :) = [numel(label) + 1, kinds{c, 4}(j)]; %#ok<AGROW>
    end
    label{end + 1, 1} = deblank (info.ch_names{k}); %#ok<AGROW>
    types{end + 1, 1} = kinds{c, 2}; %#ok<AGROW>
  end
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
    end
    balance = struct ('current', {{}});
    % Each projector a montage of its own, as if applied (bad channels kept).
    for p = 1:numel (info.projs)
      M = qel_proj_operator (info.projs(p), info.ch_names, {}, true);
      balance.(field_name (info.projs(p).desc)) = struct ('tra', M, 'labelnew', {info.ch_names}, ...
                                                          'labelold', {info.ch_names});
    end
    grad = final_grad (P, balance);
  end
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
