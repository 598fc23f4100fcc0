function [pos, ori] = qel_ft_chanpos (grad)
%QEL_FT_CHANPOS  Each MEG channel's position and orientation, as FieldTrip places them.
%
%   [pos, ori] = qel_ft_chanpos (grad): grad has label, coilpos, coilori,
%   tra (one row per channel, the weights before any balancing or scaling)
%   and, where known, type; pos and ori are nchan x 3, by the rules of
%   FieldTrip's ft_datatype_sens for such a grad:
%   - neuromag306: the channels of one sensor ('MEG 0111', 'MEG 0112',
%     'MEG 0113'; without the space when no channel of that sensor has
%     one) all at the mean of their coils' means;
%   - neuromag122: each pair ('MEG 001', 'MEG 002'; ...) at the mean of its
%     two channels' coil means;
%   - ctf64, ctf151, ctf275, babysquid74: an MEG channel at its coil
%     nearest the coils' centre among those weighing at least 0.7 of its
%     largest (the bottom coil); a reference channel with two coils at the
%     first when they lie along its orientation, else at their weighted
%     mean, with more or fewer coils at the weighted mean of all;
%   - any other: each channel at the mean of its coils weighted by |tra|.
%   A channel the rule does not place is NaN, as there.

  n = numel (grad.label);
  pos = nan (n, 3);
  ori = nan (n, 3);
  type = '';
  if isfield (grad, 'type')
    type = grad.type;
  end
  switch type
    case 'neuromag306'
      % Sensor i: 'MEG 0111', 'MEG 0112', 'MEG 0113' for i = 11.
      [num, spaced] = numbered (grad.label, '^MEG( ?)(\d{3})[123]$');
      grp = zeros (n, 1);
      for i = reshape (unique (num(num >= 1 & num <= 300)), 1, [])
        k = num == i & spaced;
        if ~any (k)
          k = num == i & ~spaced;
        end
        if sum (k) <= 3
          grp(k) = i;
        end
      end
      [pos, ori] = group_means (grad, grp, pos, ori);
    case 'neuromag122'
      % Pairs 'MEG 001' and 'MEG 002', ...: both spaced, else both not.
      [num, spaced] = numbered (grad.label, '^MEG( ?)(\d{3})$');
      grp = zeros (n, 1);
      for i = 1:2:140
        k = (num == i | num == i + 1) & spaced;
        if sum (k) ~= 2
          k = (num == i | num == i + 1) & ~spaced;
        end
        if sum (k) == 2
          grp(k) = i;
        end
      end
      [pos, ori] = group_means (grad, grp, pos, ori);
    case {'ctf64', 'ctf151', 'ctf275', 'bti148', 'bti248', 'bti248grad', 'itab28', 'itab153', ...
          'yokogawa64', 'yokogawa160', 'babysquid74'}
      [pos, ori] = axial (grad);
    otherwise
      for i = 1:n
        w = abs (grad.tra(i, :));
        w = w ./ sum (w);
        pos(i, :) = w * grad.coilpos;
        ori(i, :) = w * grad.coilori;
      end
  end
end

function [num, spaced] = numbered (label, pat)
  % Each label's sensor number (0 when it has none) and whether the
  % number follows a space.
  n = numel (label);
  num = zeros (n, 1);
  spaced = false (n, 1);
  tok = regexp (label, pat, 'tokens', 'once');
  for i = 1:n
    if ~isempty (tok{i})
      num(i) = str2double (tok{i}{2});
      spaced(i) = ~isempty (tok{i}{1});
    end
  end
end

function [pos, ori] = group_means (grad, grp, pos, ori)
  % Each grouped channel at the mean of its group's channel means (channels
  % in label order), a channel's mean that of its coils (|weight| > 0.5),
  % summed in order as mean does.
  [ch, coil] = find (abs (grad.tra) > 0.5);
  [~, o] = sortrows ([ch, coil]);
  [cpos, cori] = ordered_mean (grad.coilpos(coil(o), :), grad.coilori(coil(o), :), ch(o), numel (grp));
  in = find (grp > 0);
  [~, ~, g] = unique (grp(in));
  [gpos, gori] = ordered_mean (cpos(in, :), cori(in, :), g, max ([g; 0]));
  pos(in, :) = gpos(g, :);
  ori(in, :) = gori(g, :);
end

function [mp, mo] = ordered_mean (P, O, id, m)
  % The mean of the rows of P and O with each id (1..m), rows in order:
  % ((r1 + r2) + r3) / 3, as sum and mean form it.
  mp = zeros (m, 3);
  mo = zeros (m, 3);
  cnt = zeros (m, 1);
  rank = zeros (numel (id), 1);
  for r = 1:numel (id)
    cnt(id(r)) = cnt(id(r)) + 1;
    rank(r) = cnt(id(r));
  end
  for q = 1:max ([rank; 0])
    r = rank == q;
    mp(id(r), :) = mp(id(r), :) + P(r, :);
    mo(id(r), :) = mo(id(r), :) + O(r, :);
  end
  mp = mp ./ repmat (cnt, 1, 3);
  mo = mo ./ repmat (cnt, 1, 3);
end

function [pos, ori] = axial (grad)
  n = numel (grad.label);
  pos = nan (n, 3);
  ori = nan (n, 3);
  meg = find (strncmp (grad.chantype, 'meg', 3));
  if ~isempty (meg)
    tra = grad.tra(meg, :);
    used = any (abs (tra) > 0.0001, 1);
    cp = grad.coilpos(used, :);
    co = grad.coilori(used, :);
    tra = tra(:, used);
    center = mean (cp);
    dist = sqrt (sum ((cp - repmat (center, size (cp, 1), 1)) .^ 2, 2));
    maxval = min (repmat (max (abs (tra), [], 2), [1, size(tra, 2)]), 1);
    dist = (abs (tra) > 0.7 .* maxval) .* repmat (dist', size (tra, 1), 1);
    dist(isnan (dist)) = 0;
    dist(~dist) = inf;
    [~, ind] = min (dist, [], 2);
    pos(meg, :) = cp(ind, :);
    ori(meg, :) = co(ind, :);
  end
  ref = find (strncmp (grad.chantype, 'ref', 3));
  if isempty (ref)
    return;
  end
  tra = grad.tra(ref, :);
  used = any (abs (tra) > 0.0001, 1);
  cp = grad.coilpos(used, :);
  co = grad.coilori(used, :);
  tra = tra(:, used);
  for i = 1:numel (ref)
    w = tra(i, :);
    sel = w ~= 0;
    w = abs (w) ./ sum (abs (w));
    if sum (sel) == 2
      to = co(sel, :);
      tp = cp(sel, :);
      if dot (to(1, :), to(2, :)) < -0.9
        to(2, :) = -to(2, :);
      end
      d = tp(2, :) - tp(1, :);
      d = d ./ norm (d);
      if abs (dot (d, to(1, :))) > 0.9
        pos(ref(i), :) = tp(1, :);
      else
        pos(ref(i), :) = w(sel) * tp;
      end
      ori(ref(i), :) = w(sel) * to;
    else
      pos(ref(i), :) = w * cp;
      ori(ref(i), :) = w * co;
    end
  end
end
