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
      for i = 1:300
        k = named (grad.label, {'MEG %03d1', 'MEG %03d2', 'MEG %03d3'}, i);
        if isempty (k)
          k = named (grad.label, {'MEG%03d1', 'MEG%03d2', 'MEG%03d3'}, i);
        end
        if ~isempty (k) && numel (k) <= 3
          [pos(k, :), ori(k, :)] = group_mean (grad, k);
        end
      end
    case 'neuromag122'
      for i = 1:2:140
        k = named (grad.label, {'MEG %03d', 'MEG %03d'}, [i, i + 1]);
        if numel (k) ~= 2
          k = named (grad.label, {'MEG%03d', 'MEG%03d'}, [i, i + 1]);
        end
        if numel (k) == 2
          [pos(k, :), ori(k, :)] = group_mean (grad, k);
        end
      end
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

function k = named (label, formats, nums)
  % The channels of label (in label order) named by formats and numbers.
  names = cell (size (formats));
  for j = 1:numel (formats)
    names{j} = sprintf (formats{j}, nums(min (j, end)));
  end
  k = find (ismember (label, names));
end

function [p, o] = group_mean (grad, k)
  % The mean of the channels' coil means, channels in label order.
  mp = zeros (numel (k), 3);
  mo = zeros (numel (k), 3);
  for j = 1:numel (k)
    c = abs (grad.tra(k(j), :)) > 0.5;
    mp(j, :) = mean (grad.coilpos(c, :), 1);
    mo(j, :) = mean (grad.coilori(c, :), 1);
  end
  p = repmat (mean (mp, 1), numel (k), 1);
  o = repmat (mean (mo, 1), numel (k), 1);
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
