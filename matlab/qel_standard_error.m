function evk = qel_standard_error (ep, varargin)
%QEL_STANDARD_ERROR  The standard error of epochs: an evoked set of kind 'standard_error'.
%
%   evk = qel_standard_error (ep)
%   evk = qel_standard_error (ep, 'picks', P, 'by_event_type', true)
%
%   MNE-Python's Epochs.standard_error (picks, by_event_type), bit for
%   bit.  ep is what qel_epochs or qel_read_epochs gives.  evk has the
%   fields of qel_average's (comment, nave, first, last, times, baseline,
%   info limited to the channels), kind 'standard_error' and data the
%   standard deviation over the epochs (numpy's, over n) divided by
%   sqrt (n), n the epochs (nave).  qel_write_evoked writes it as a
%   standard-error set, which read_evokeds (F, kind='standard_error')
%   reads.  Options, as qel_average's:
%     'picks'          the channels; default the data channels (MEG, EEG,
%                      ...; bad channels kept), in file order
%     'by_event_type'  true: one set per event name of ep.event_id (a
%                      1 x n struct array), the comment the name; a name
%                      without epochs gives NaN data, nave 0 and the
%                      warning qel_core:emptyEvoked
%   No epoch at all is qel_core:badArgument.
%
%   Example:
%     ep = qel_read_epochs ('sub01-epo.fif');
%     se = qel_standard_error (ep);
%     qel_write_evoked ('sub01-ave.fif', [qel_average(ep), se]);
%
%   See also QEL_AVERAGE, QEL_WRITE_EVOKED, QEL_READ_EVOKED.

  try
    usage = 'usage: evk = qel_standard_error (ep, ''picks'', P, ''by_event_type'', false)';
    if nargin < 1
      error ('qel_core:badArgument', '%s', usage);
    end
    opt = qel_opt_parse (struct ('by_event_type', false, 'picks', []), varargin, usage);
    by_type = qel_opt_flag (opt.by_event_type, 'by_event_type');
    qel_epo_check (ep, 'ep');
    evk = qel_evoked_stderr (ep, by_type, opt.picks);
  catch err
    qel_err_rethrow (err, 'qel_standard_error');
  end
end
