function evk = qel_epo_average (ep, method, by_type, picks)
%QEL_EPO_AVERAGE  Evoked responses of epochs, as Epochs.average() forms them.
%
%   evk = qel_epo_average (ep, method, by_type, picks): see qel_average.
%   The mean is numpy's over the epochs axis (a sum from +0 in epoch
%   order, then one division); the median numpy's (the mean of the middle
%   one or two values; NaN where a value is).
  info = ep.info;
  if isempty (picks) && ~iscell (picks)
    picks = 'data_or_ica';
  end
  idx = unique (qel_chan_picks (picks, info));       % MNE's pick_channels keeps file order
  if by_type
    n = size (ep.event_id, 1);
    evk = cell (1, n);
    % The selection is made without the data: each average reads the
    % epochs it takes in place, with no copy of the data.
    light = ep;
    light.data = zeros (0, 0, size (ep.data, 3));
    for k = 1:n
      [sub, ~, keep] = qel_epo_select (light, ep.event_id{k, 1});
      if isempty (sub.events)
        qel_err_warn ('qel_core:emptyEvoked', 'no epoch has the event name ''%s'': its evoked is empty', ...
                 qel_err_text (ep.event_id{k, 1}));
      end
      evk{k} = one (ep, find (keep), idx, method, ep.event_id{k, 1});
    end
    evk = [evk{:}];
    return;
  end
  if isempty (ep.events)
    error ('qel_core:badArgument', 'ep holds no epoch to average');
  end
  evk = one (ep, 1:size (ep.data, 3), idx, method, comment_of (ep));
end

function e = one (ep, sel, idx, method, comment)
  n = numel (sel);
  if n == 0
    D = zeros (numel (idx), size (ep.data, 2));
    D = D ./ D;                                 % numpy's 0 / 0: the NaN of the hardware
    if ~isreal (ep.data)
      D = complex (D, D);
    end
  elseif strcmp (method, 'mean')
    % numpy's sum over epochs: from its identity, +0 (a sum of -0 is +0),
    % then each epoch in order, as Octave's sum along the third dimension
    % adds them.  The channels are picked from the sum, so no copy of the
    % data is made.
    if n == size (ep.data, 3)
      done = false;
      if isa (ep.data, 'double') && isreal (ep.data)
        [D, done] = qel_src_oct_read ('sum_pages', ep.data);   % the same sum, on a few threads
      end
      if ~done
        D = sum (ep.data, 3);
      end
    else
      D = 0 + ep.data(:, :, sel(1));
      for k = 2:n
        D = D + ep.data(:, :, sel(k));
      end
    end
    D = D(idx, :);
    if ~isreal (ep.data) && isreal (D)
      D = complex (D, 0);                       % Octave narrows an all-real result
    end
    if isreal (D)
      D = D / n;
    else
      % numpy divides a complex value by n + 0i as Smith's rule does: by
      % multiplying with 1 / n.
      s = 1 / n;
      D = complex ((real (D) + imag (D) .* 0) .* s, (imag (D) - real (D) .* 0) .* s);
    end
  elseif isreal (ep.data)
    D = median_of (ep.data(idx, :, sel));
  else
    % numpy forms median (real) + 1j * median (imag): a complex product and
    % sum, whose signed zeros (and infinities) are these.
    X = ep.data(idx, :, sel);
    a = median_of (real (X));
    b = median_of (imag (X));
    D = complex (a + (0 .* b - 0), 0 + (0 + b));
  end
  sfreq = ep.info.sfreq;
  e.comment = comment;
  e.nave = n;
  e.kind = 'average';
  e.first = qel_tag_round_even (ep.times(1) * sfreq);
  e.last = e.first + numel (ep.times) - 1;
  e.times = ep.times;
  e.data = D;
  % Epochs.average() gives the evoked the epochs' baseline, applied or not.
  e.baseline = [];
  if isfield (ep, 'baseline')
    e.baseline = ep.baseline;
  end
  e.info = qel_info_pick (ep.info, idx);
end

function D = median_of (X)
  n = size (X, 3);
  S = sort (X, 3);
  m = floor ((n + 1) / 2);
  % numpy takes the mean of the middle one or two: a sum from +0, divided.
  if mod (n, 2) == 1
    D = (0 + S(:, :, m)) / 1;
  else
    D = ((0 + S(:, :, m)) + S(:, :, m + 1)) / 2;
  end
  D(any (isnan (X), 3)) = NaN;
end

function c = comment_of (ep)
  % MNE's name of a mix: each event name with its share of the epochs.
  ids = ep.event_id;
  if size (ids, 1) == 1
    c = ids{1, 1};
    return;
  end
  times = char ([195, 151]);                    % the multiplication sign, in UTF-8
  parts = cell (1, size (ids, 1));
  n = size (ep.events, 1);
  for k = 1:size (ids, 1)
    parts{k} = sprintf ('%.2f %s %s', sum (ep.events(:, 3) == ids{k, 2}) / n, times, ids{k, 1});
  end
  c = strjoin (parts, ' + ');
end
