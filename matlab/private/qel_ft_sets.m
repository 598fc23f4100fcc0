function [hdr, flat, event] = qel_ft_sets (kind, X)
%QEL_FT_SETS  FieldTrip's header, data and events of epochs or evoked sets.
%
%   [hdr, flat, event] = qel_ft_sets ('epochs', ep)
%   [hdr, flat, event] = qel_ft_sets ('evoked', evk)
%
%   ep from qel_read_epochs (F, 'proj', false), evk from qel_read_evoked
%   (F, 'proj', false).  flat is channels x samples: the trials laid end to
%   end, as FieldTrip counts samples over trials.  Epochs: nTrials the
%   epochs, nSamplesPre = -round (tmin x Fs), one 'trial' event per epoch
%   (value its event_id name, else its code; offset -nSamplesPre), and each
%   annotation in each epoch it overlaps (type its description, value [],
%   sample where it starts within the epoch or the epoch's first, offset
%   0, duration to its end or the epoch's), sorted by sample.
%   Evoked sets of one length: nTrials the sets, nSamplesPre = -first;
%   of several lengths: one trial of all sets in a row, nSamplesPre 0; one
%   'average' event per set (value its comment, offset its first sample).

  if strcmp (kind, 'epochs')
    info = X.info;
    [nchan, ns, ntr] = size (X.data);
    flat = reshape (X.data, nchan, ns * ntr);
    pre = -round (X.tmin * info.sfreq);
    event = struct ('type', 'trial', 'value', cell (ntr, 1), 'sample', [], 'offset', -pre, 'duration', ns);
    for k = 1:ntr
      event(k).sample = (k - 1) * ns + 1;
      code = X.events(k, 3);
      name = {};
      if ~isempty (X.event_id)
        name = X.event_id(cellfun (@(c) isequal (c, code), X.event_id(:, 2)), 1);
      end
      if isempty (name)
        event(k).value = code;
      else
        event(k).value = name{1};
      end
    end
    an = annot_events (X, ns, pre, ntr);
    % Empty struct arrays may join to a plain [] (Octave): join only events.
    if ~isempty (an)
      event = [event; an];
      [~, order] = sort ([event.sample]);
      event = event(order);
    end
  else
    info = X(1).info;
    lens = [X.last] - [X.first] + 1;
    flat = [X.data];
    ntr = numel (X);
    ns = lens(1);
    pre = -X(1).first;
    if any (lens ~= ns) || any ([X.first] ~= X(1).first)
      % Sets of several lengths: one trial of all of them.
      ntr = 1;
      ns = sum (lens);
      pre = 0;
    end
    starts = cumsum ([1, lens(1:end - 1)]);
    event = struct ('type', 'average', 'value', {X.comment}, 'sample', num2cell (starts), ...
                    'offset', num2cell ([X.first]), 'duration', num2cell (lens));
    event = reshape (event, [], 1);
  end
  hdr = qel_ft_header (struct ('info', info), ns, pre, ntr);
end

function ev = annot_events (X, ns, pre, ntr)
  % Each annotation in each epoch it overlaps (as MNE-Python's
  % get_annotations_per_epoch pairs them: onsets in the events' time base),
  % clipped to the epoch: type its description, sample on the epochs laid
  % end to end, duration in samples.
  ev = struct ('type', {}, 'value', {}, 'sample', {}, 'offset', {}, 'duration', {});
  if ~isfield (X, 'annotations') || isempty (X.annotations) || isempty (X.annotations.onset)
    return;
  end
  A = X.annotations;
  sfreq = X.info.sfreq;
  a0 = round (A.onset * sfreq);
  a1 = round ((A.onset + A.duration) * sfreq);
  for k = 1:min (ntr, size (X.events, 1))
    first = X.events(k, 1) - pre;           % the epoch's first sample, absolute
    last = first + ns - 1;
    for j = find (a0 <= last & a1 >= first)
      b = max (a0(j), first);
      ev(end + 1, 1).type = A.description{j}; %#ok<AGROW>
      ev(end).value = [];
      ev(end).sample = (k - 1) * ns + (b - first) + 1;
      ev(end).offset = 0;
      ev(end).duration = min (a1(j), last + 1) - b;
    end
  end
end

