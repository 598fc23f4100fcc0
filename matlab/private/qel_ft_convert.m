function data = qel_ft_convert (X)
%QEL_FT_CONVERT  Our raw data, epochs or evoked set as FieldTrip data.
%
%   data = qel_ft_convert (X): see qel_to_fieldtrip.  X of another kind
%   (or an array of evoked sets) is qel_core:badArgument.

  kind = '';
  if isstruct (X) && isscalar (X) && all (isfield (X, {'data', 'times', 'info'}))
    if isfield (X, 'nave')
      kind = 'evoked';
    elseif isfield (X, 'events') && isfield (X, 'event_id')
      kind = 'epochs';
    elseif isfield (X, 'first_samp')
      kind = 'raw';
    end
  end
  if isempty (kind)
    error ('qel_core:badArgument', ['qel_to_fieldtrip: X must be one recording (qel_read_raw), epochs ', ...
           '(qel_epochs, qel_read_epochs) or one evoked set (qel_read_evoked), not a %s'], describe (X));
  end
  info = X.info;
  sfreq = info.sfreq;
  [grad, elec] = qel_ft_sens (info);
  label = reshape (info.ch_names, [], 1);
  if isfield (X, 'ch_names')
    label = reshape (X.ch_names, [], 1);
  end
  data = struct ();
  switch kind
    case 'evoked'
      data.avg = X.data;
      data.time = X.times;
      data.label = label;
      data.dimord = 'chan_time';
    case 'raw'
      n = size (X.data, 2);
      s0 = 0;
      if n > 0
        s0 = round (X.times(1) * sfreq);
      end
      data.label = label;
      data.trial = {X.data};
      data.time = {(X.first_samp + s0 + (0:n - 1)) / sfreq};
      data.fsample = sfreq;
      data.sampleinfo = [s0 + 1, s0 + n];
      data.hdr = qel_ft_header (struct ('info', info, 'n_times', n));
    case 'epochs'
      [~, ns, ntr] = size (X.data);
      data.label = label;
      data.trial = reshape (num2cell (X.data, [1, 2]), 1, []);
      data.time = repmat ({X.times}, 1, ntr);
      data.fsample = sfreq;
      data.sampleinfo = [(0:ntr - 1)' * ns + 1, (1:ntr)' * ns];
      data.trialinfo = X.events(:, 3);
      [data.hdr, ~, ~] = qel_ft_sets ('epochs', setfield (X, 'data', zeros (size (X.data, 1), ns, 0)));
      data.hdr.nTrials = ntr;
  end
  if ~isempty (grad)
    data.grad = grad;
  end
  if ~isempty (elec)
    data.elec = elec;
  end
  data.cfg = struct ('source', 'qel_to_fieldtrip', 'kind', kind);
end

function t = describe (X)
  if isstruct (X)
    t = sprintf ('%s struct', mat2str (size (X)));
  else
    t = class (X);
  end
end
