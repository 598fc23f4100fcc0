function EEG = qel_ft_eeglab (X, events)
%QEL_FT_EEGLAB  Our raw data or epochs as an EEGLAB dataset.
%
%   EEG = qel_ft_eeglab (X, events): see qel_to_eeglab.  Built on
%   qel_ft_convert's FieldTrip data, as EEGLAB's pop_fileio builds on
%   FieldTrip's.

  if ~isnumeric (events) || (~isempty (events) && size (events, 2) ~= 3)
    error ('qel_core:badArgument', 'qel_to_eeglab: events must be an n x 3 matrix (MNE events), not %s', ...
           mat2str (size (events)));
  end
  ft = qel_ft_convert (X);
  if ~isfield (ft, 'trial')
    error ('qel_core:badArgument', 'qel_to_eeglab: X must be a recording (qel_read_raw) or epochs, not an evoked set');
  end
  epoched = isfield (ft, 'trialinfo');
  srate = ft.fsample;
  pnts = numel (ft.time{1});
  trials = numel (ft.trial);
  EEG = struct ('setname', 'qel_to_eeglab', 'filename', '', 'filepath', '', 'subject', '', 'group', '', ...
                'condition', '', 'session', [], 'comments', '', 'nbchan', numel (ft.label), ...
                'trials', trials, 'pnts', pnts, 'srate', srate, 'xmin', 0, 'xmax', 0, 'times', [], ...
                'data', [], 'icaact', [], 'icawinv', [], 'icasphere', [], 'icaweights', [], ...
                'icachansind', [], 'chanlocs', [], 'urchanlocs', [], 'chaninfo', struct (), ...
                'ref', 'common', 'event', [], 'urevent', [], 'eventdescription', {{}}, 'epoch', [], ...
                'epochdescription', {{}}, 'reject', [], 'stats', [], 'specdata', [], 'specicaact', [], ...
                'splinefile', '', 'icasplinefile', '', 'dipfit', [], 'history', '', 'saved', 'no', ...
                'etc', struct (), 'datfile', '');
  EEG.data = reshape ([ft.trial{:}], EEG.nbchan, pnts, trials);
  EEG.xmin = ft.time{1}(1);
  if pnts == 0
    EEG.xmin = 0;
  end
  EEG.xmax = EEG.xmin + (pnts - 1) / srate;
  EEG.times = (EEG.xmin + (0:pnts - 1) / srate) * 1000;
  EEG.chanlocs = chanlocs (ft);
  if epoched
    pre = ft.hdr.nSamplesPre;
    names = cell (1, trials);
    ev = struct ('type', {}, 'latency', {}, 'duration', {}, 'epoch', {});
    for k = 1:trials
      code = ft.trialinfo(k);
      name = X.event_id(cellfun (@(c) isequal (c, code), X.event_id(:, 2)), 1);
      if isempty (name)
        name = {sprintf('%d', code)};
      end
      names{k} = name{1};
      ev(k).type = name{1};
      ev(k).latency = (k - 1) * pnts + pre + 1;
      ev(k).duration = 0;
      ev(k).epoch = k;
    end
    EEG.epoch = struct ('event', num2cell (1:trials), 'eventlatency', {0}, 'eventtype', names);
  else
    ev = raw_events (X, events, ft, srate);
  end
  EEG.urevent = ev;
  if isfield (ev, 'epoch')
    EEG.urevent = rmfield (ev, 'epoch');
  end
  for k = 1:numel (ev)
    ev(k).urevent = k;
  end
  if isempty (ev)
    ev = struct ('type', {}, 'latency', {}, 'duration', {}, 'urevent', {});
  end
  EEG.event = ev;
end

function ev = raw_events (X, events, ft, srate)
  % The annotations and the given events, by latency.
  s0 = ft.sampleinfo(1) - 1;
  first = X.first_samp;
  A = X.annotations;
  ev = struct ('type', {}, 'latency', {}, 'duration', {});
  for k = 1:numel (A.onset)
    t = A.onset(k) - first / srate;
    ev(end + 1).type = A.description{k}; %#ok<AGROW>
    ev(end).latency = round (t * srate) - s0 + 1;
    ev(end).duration = round ((t + A.duration(k)) * srate) - round (t * srate);
  end
  for k = 1:size (events, 1)
    ev(end + 1).type = events(k, 3); %#ok<AGROW>
    ev(end).latency = events(k, 1) - first - s0 + 1;
    ev(end).duration = 0;
  end
  if ~isempty (ev)
    [~, order] = sort ([ev.latency]);
    ev = ev(order);
  end
end

function locs = chanlocs (ft)
  n = numel (ft.label);
  locs = struct ('labels', reshape (ft.label, 1, []), 'type', '', 'X', [], 'Y', [], 'Z', [], ...
                 'theta', [], 'radius', [], 'sph_theta', [], 'sph_phi', [], 'sph_radius', [], ...
                 'urchan', num2cell (1:n), 'ref', '');
  types = ft.hdr.chantype;
  [~, rows] = ismember (ft.label, ft.hdr.label);
  for k = 1:n
    if rows(k) > 0
      locs(k).type = types{rows(k)};
    end
  end
  if isfield (ft, 'elec')
    [~, e] = ismember (ft.label, ft.elec.label);
    for k = find (e(:)' > 0)
      p = ft.elec.elecpos(e(k), :);
      locs(k).X = p(1);
      locs(k).Y = p(2);
      locs(k).Z = p(3);
    end
  end
end
