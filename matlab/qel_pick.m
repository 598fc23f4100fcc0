function X = qel_pick (X, picks, varargin)
%QEL_PICK  Raw data, epochs or evoked sets limited to some of their channels.
%
%   raw = qel_pick (raw, picks)
%   ep = qel_pick (ep, picks)
%   evk = qel_pick (evk, picks)
%
%   MNE-Python's inst.pick (picks) of a loaded Raw, of Epochs or of an
%   Evoked, bit for bit.  X is a raw struct (qel_read_raw, qel_crop), epochs
%   (qel_epochs, qel_read_epochs) or evoked sets (qel_read_evoked,
%   qel_average; each set of a struct array picked alike).  picks are as
%   elsewhere: 1-based indices, names or types (char or cell: 'meg',
%   'eeg', 'data', ...) or a logical mask, bad channels kept, among X's
%   channels (a raw struct's rows, raw.ch_names, whose raw.info may be
%   the whole recording's); the channels come out in the order picked.
%
%   The data keeps the rows picked, ch_names (raw, epochs) and the info
%   become those channels, the info picked as pick_info picks it: the bad
%   channels among them, the CTF compensation matrices only when every
%   channel they need is kept (their rows of the kept channels), and
%   custom_ref_applied off when no good EEG-like channel is left; then the
%   projectors that reach none of the channels kept are dropped, as
%   .pick drops them.  A raw struct's annotations limited to channels keep
%   the channels kept; one left with none is dropped, as Raw.pick drops
%   it.
%
%   Example:
%     raw = qel_read_raw ('run01_raw.fif');
%     meg = qel_pick (raw, 'meg');
%
%   See also QEL_CROP, QEL_EPOCHS, QEL_READ_RAW, QEL_READ_EVOKED.

  try
    if nargin ~= 2
      error ('qel_core:badArgument', 'usage: X = qel_pick (X, picks)');
    end
    if ~isstruct (X) || ~isfield (X, 'data') || ~isfield (X, 'info')
      error ('qel_core:badArgument', 'X must be raw data, epochs or evoked sets (a struct with data and info)');
    end
    if isfield (X, 'first_samp') && isfield (X, 'annotations') && isfield (X, 'times') && ~isfield (X, 'drop_log')
      X = pick_raw (X, picks);
    elseif isfield (X, 'drop_log') && isfield (X, 'ch_names')
      idx = qel_chan_picks (picks, X.info);
      X.data = X.data(idx, :, :);
      X.info = drop_projs (qel_info_pick (X.info, idx));
      X.ch_names = X.info.ch_names;
    elseif isfield (X, 'nave')
      for j = 1:numel (X)
        idx = qel_chan_picks (picks, X(j).info);
        X(j).data = X(j).data(idx, :);
        X(j).info = drop_projs (qel_info_pick (X(j).info, idx));
      end
    else
      error ('qel_core:badArgument', ['X must be raw data (qel_read_raw), epochs (qel_epochs) or evoked ', ...
             'sets (qel_read_evoked): it has none of their fields']);
    end
  catch err
    qel_err_rethrow (err, 'qel_pick');
  end
end

function raw = pick_raw (raw, picks)
  R = qel_raw_source (raw);
  idx = qel_chan_picks (picks, R.info);
  raw.data = raw.data(idx, :);
  info = qel_info_pick (R.info, idx);
  % The info's own first and last samples stay as given (if any).
  for f = {'first_samp', 'last_samp'}
    if isfield (raw.info, f{1})
      info.(f{1}) = raw.info.(f{1});
    else
      info = rmfield (info, f{1});
    end
  end
  raw.info = drop_projs (info);
  raw.ch_names = raw.info.ch_names;
  % Annotations._prune_ch_names: the channels left; none left, dropped.
  A = raw.annotations;
  keep = true (1, numel (A.onset));
  for j = find (~cellfun ('isempty', A.ch_names))
    c = A.ch_names{j};
    A.ch_names{j} = c(ismember (c, raw.ch_names));
    keep(j) = ~isempty (A.ch_names{j});
  end
  keep = reshape (find (keep), 1, []);
  A.onset = A.onset(keep);
  A.duration = A.duration(keep);
  A.description = A.description(keep);
  A.ch_names = A.ch_names(keep);
  raw.annotations = A;
end

function info = drop_projs (info)
  % _pick_projs: a projector none of whose columns is a channel kept goes.
  if ~isfield (info, 'projs') || isempty (info.projs)
    return;
  end
  keep = false (1, numel (info.projs));
  for k = 1:numel (info.projs)
    keep(k) = any (ismember (info.projs(k).col_names, info.ch_names));
  end
  info.projs = info.projs(keep);
end
