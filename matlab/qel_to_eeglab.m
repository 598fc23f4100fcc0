function EEG = qel_to_eeglab (X, events)
%QEL_TO_EEGLAB  A recording or epochs as an EEGLAB dataset.
%
%   EEG = qel_to_eeglab (raw)           % from qel_read_raw
%   EEG = qel_to_eeglab (raw, events)   % and MNE events (n x 3) as events
%   EEG = qel_to_eeglab (ep)            % from qel_epochs or qel_read_epochs
%
%   EEG has the fields of EEGLAB's dataset, as pop_fileio (hdr, dat, evt)
%   makes them from qel_fieldtrip's header, data and events: data
%   (nbchan x pnts x trials doubles, the input's values, in SI units),
%   nbchan, pnts, trials, srate, xmin and xmax (s), times (1 x pnts, ms),
%   chanlocs (labels, type as qel_fieldtrip's chantype, X, Y, Z from the
%   EEG positions in cm, the others empty, urchan), event and urevent
%   (type, latency in samples from 1, duration in samples, urevent; for
%   epochs also epoch), epoch (epochs: one per epoch, its event, its
%   latency in ms and type) and the rest empty: setname, filename,
%   filepath, subject, group, condition, session, comments, ref, icaact,
%   icawinv, icasphere, icaweights, icachansind, urchanlocs, chaninfo,
%   reject, stats, specdata, specicaact, splinefile, icasplinefile,
%   dipfit, history, saved, etc, datfile, eventdescription,
%   epochdescription.  A recording's events are its annotations (type
%   the description) and the events given (type the code; sample as
%   MNE-Python counts it, first_samp included); epochs have one event per
%   epoch, at its time 0, its type its event_id name.  A recording's xmin
%   is its first sample's time from first_samp, as pop_fileio gives it.
%
%   See also QEL_TO_FIELDTRIP, QEL_FIELDTRIP.

  try
    if nargin < 1 || nargin > 2
      error ('qel_core:badArgument', 'qel_to_eeglab: usage: EEG = qel_to_eeglab (X) or qel_to_eeglab (raw, events) (%d inputs given)', nargin);
    end
    if nargin < 2
      events = zeros (0, 3);
    end
    EEG = qel_ft_eeglab (X, events);
  catch err
    qel_err_rethrow (err, 'qel_to_eeglab');
  end
end
