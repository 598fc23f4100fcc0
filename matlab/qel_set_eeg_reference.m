function [X, ref] = qel_set_eeg_reference (X, ref_channels, varargin)
%QEL_SET_EEG_REFERENCE  EEG data re-referenced: to the average or to named channels.
%
%   [raw, ref] = qel_set_eeg_reference (raw)
%   [raw, ref] = qel_set_eeg_reference (raw, ref_channels, 'projection', false, 'ch_type', 'auto')
%   [ep, ref] = qel_set_eeg_reference (ep, ...)
%   [evk, ref] = qel_set_eeg_reference (evk, ...)
%
%   MNE-Python's mne.set_eeg_reference (inst, ref_channels, projection=...,
%   ch_type=..., joint=...) of a loaded Raw, of Epochs or of an Evoked.  X
%   is a raw struct (qel_read_raw; its rows are raw.ch_names, whose raw.info may be
%   the whole recording's), epochs (qel_epochs, qel_read_epochs) or evoked
%   sets (qel_read_evoked, qel_average; each set of a struct array alike).
%   The channels re-referenced are the good channels (bad ones left as
%   they are) of ch_type: 'auto' (default) the first of EEG, ECoG, sEEG
%   and DBS that X has, or one of 'eeg', 'ecog', 'seeg', 'dbs' (a cell for
%   several).  ref_channels is
%     'average'  (default) their mean taken off each of them
%     names      a name or a cell of names (any channels, bad ones too;
%                a name twice counts twice): their mean taken off
%     {} or []   no change: the data are marked as referenced already
%   Average-reference projectors are dropped from info.projs, and
%   info.custom_ref_applied becomes 1 (on), as MNE sets it.
%
%   'projection', true (with 'average' only): the data are left as they
%   are and an average-reference projector per type is added to info.projs
%   (desc 'Average EEG reference', kind 10, inactive, one vector of
%   1 / sqrt (n) over the n good channels), custom_ref_applied 0; when one
%   is there already nothing changes (warning qel_core:projExists);
%   'joint', true: one projector over the channels of all the types
%   (desc 'Average ECOG/SEEG reference').
%
%   ref is the reference taken off: 1 x times (1 x times x epochs for
%   epochs; a cell of them for several evoked sets), [] where MNE gives
%   None (no change, or a projector).  The mean adds the channels in order
%   and divides once, as numpy does: the result is MNE's bit for bit.
%
%   qel_core:badArgument: no channel of the type (or none good), a name
%   not among X's channels, 'projection' with names, data whose
%   custom_ref_applied is CSD; qel_core:inactiveProj: an inactive projector
%   over the channels of the reference (it must be applied first), as MNE
%   refuses them.
%
%   Example:
%     raw = qel_read_raw ('run01_raw.fif');
%     [raw, ref] = qel_set_eeg_reference (raw, {'EEG 001', 'EEG 002'});
%     ep = qel_epochs (raw, qel_find_events (raw), -0.2, 0.5);
%
%   See also QEL_READ_RAW, QEL_EPOCHS, QEL_PICK.

  try
    usage = 'usage: [X, ref] = qel_set_eeg_reference (X, ref_channels, ''projection'', false, ''ch_type'', ''auto'')';
    if nargin < 1
      error ('qel_core:badArgument', '%s', usage);
    end
    if nargin < 2
      ref_channels = 'average';
    end
    opt = qel_opt_parse (struct ('projection', false, 'ch_type', 'auto', 'joint', false), varargin, usage);
    projection = qel_opt_flag (opt.projection, 'projection');
    joint = qel_opt_flag (opt.joint, 'joint');
    if ~isstruct (X) || ~isfield (X, 'data') || ~isfield (X, 'info')
      error ('qel_core:badArgument', 'X must be raw data, epochs or evoked sets (a struct with data and info)');
    end
    if isfield (X, 'first_samp') && isfield (X, 'annotations') && isfield (X, 'times') && ~isfield (X, 'drop_log')
      R = qel_raw_source (X);
      [X.data, info, ref] = qel_eegref_apply (X.data, R.info, ref_channels, projection, opt.ch_type, joint);
      % The struct's info stays the whole recording's: only what changed.
      X.info.projs = info.projs;
      X.info.custom_ref_applied = info.custom_ref_applied;
    elseif isfield (X, 'drop_log')
      qel_epo_check (X, 'X');
      [X.data, X.info, ref] = qel_eegref_apply (X.data, X.info, ref_channels, projection, opt.ch_type, joint);
    elseif isfield (X, 'nave')
      refs = cell (1, numel (X));
      for j = 1:numel (X)
        if ~isfield (X(j).info, 'ch_names') || numel (X(j).info.ch_names) ~= size (X(j).data, 1)
          error ('qel_core:badArgument', 'X(%d) has %d rows of data for %d channels of its info', ...
                 j, size (X(j).data, 1), numel (X(j).info.ch_names));
        end
        [X(j).data, X(j).info, refs{j}] = qel_eegref_apply (X(j).data, X(j).info, ref_channels, ...
                                                            projection, opt.ch_type, joint);
      end
      ref = refs;
      if numel (X) == 1
        ref = refs{1};
      end
    else
      error ('qel_core:badArgument', ['X must be raw data (qel_read_raw), epochs (qel_epochs) or evoked ', ...
             'sets (qel_read_evoked): it has none of their fields']);
    end
  catch err
    qel_err_rethrow (err, 'qel_set_eeg_reference');
  end
end
