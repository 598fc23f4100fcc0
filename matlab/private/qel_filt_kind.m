function [kind, pad] = qel_filt_kind (X, pad)
%QEL_FILT_KIND  Whether X is a raw struct, epochs or evoked sets ('raw', 'epochs', 'evoked').
%
%   kind = qel_filt_kind (X): told apart by their fields as qel_pick tells
%   them; anything else is qel_core:badArgument.
%   [kind, pad] = qel_filt_kind (X, pad): pad '' becomes the kind's
%   default padding, as MNE's: 'reflect_limited' for raw data, 'edge' for
%   epochs and evoked sets.
  if ~isstruct (X) || ~isfield (X, 'data') || ~isfield (X, 'info') || isempty (X)
    error ('qel_core:badArgument', 'X must be raw data, epochs or evoked sets (a struct with data and info)');
  end
  if isfield (X, 'first_samp') && isfield (X, 'annotations') && isfield (X, 'times') && ~isfield (X, 'drop_log')
    kind = 'raw';
  elseif isfield (X, 'drop_log') && isfield (X, 'ch_names')
    kind = 'epochs';
  elseif isfield (X, 'nave')
    kind = 'evoked';
  else
    error ('qel_core:badArgument', ['X must be raw data (qel_read_raw), epochs (qel_epochs) or evoked ', ...
           'sets (qel_read_evoked): it has none of their fields']);
  end
  if nargin > 1 && isempty (pad)
    pad = 'edge';
    if strcmp (kind, 'raw')
      pad = 'reflect_limited';
    end
  end
end
