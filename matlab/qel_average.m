function evk = qel_average (ep, varargin)
%QEL_AVERAGE  The average of epochs: an evoked response, as Epochs.average().
%
%   evk = qel_average (ep)
%   evk = qel_average (ep, 'method', 'median', 'by_event_type', true, 'picks', P)
%
%   ep is what qel_epochs or qel_read_epochs gives.  evk has the fields of
%   qel_read_evoked: comment, nave (the epochs averaged), kind ('average'),
%   first, last (samples of the first and last time), times, data
%   (channels x times), baseline (ep.baseline: [bmin, bmax] in seconds, or
%   [] for none; qel_write_evoked writes it) and info (limited to the
%   channels averaged), exactly as MNE-Python's Epochs.average() makes them:
%     'method'         'mean' (default: the epochs summed in order, then
%                      divided) or 'median'
%     'picks'          the channels, as qel_epochs takes them; default the
%                      data channels (MEG, EEG, ...: not stim, EOG or misc;
%                      bad channels kept), or the ICA channels when there
%                      are some; in file order
%     'by_event_type'  true: one evoked per event name of ep.event_id (a
%                      1 x n struct array), each the average of
%                      qel_select (ep, name), its comment the name; a name
%                      without epochs gives NaN data, nave 0 and a
%                      qel_core:emptyEvoked warning, as MNE's does
%   The comment is the event name when there is one, else MNE's mix
%   ('0.50 × a + 0.50 × b', the sign as the UTF-8 bytes the readers give).
%   Averaging no epoch is qel_core:badArgument.
%
%   Example:
%     ep = qel_read_epochs ('sub01-epo.fif');
%     evk = qel_average (ep, 'by_event_type', true);
%     plot (evk(1).times, evk(1).data);
%
%   See also QEL_SELECT, QEL_READ_EVOKED, QEL_EPOCHS.

  try
    usage = 'usage: evk = qel_average (ep, ''method'', ''mean'', ''by_event_type'', false, ''picks'', P)';
    if nargin < 1
      error ('qel_core:badArgument', 'qel_average: %s', usage);
    end
    opt = qel_opt_parse (struct ('method', 'mean', 'by_event_type', false, 'picks', []), varargin, usage);
    method = qel_opt_choice (opt.method, 'method', {'mean', 'median'});
    by_type = qel_opt_flag (opt.by_event_type, 'by_event_type');
    qel_epo_check (ep, 'ep');
    evk = qel_epo_average (ep, method, by_type, opt.picks);
  catch err
    qel_err_rethrow (err, 'qel_average');
  end
end
