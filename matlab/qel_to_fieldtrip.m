function data = qel_to_fieldtrip (X)
%QEL_TO_FIELDTRIP  A recording, epochs or an evoked set as FieldTrip data.
%
%   data = qel_to_fieldtrip (raw)   % from qel_read_raw: FieldTrip raw data
%   data = qel_to_fieldtrip (ep)    % from qel_epochs or qel_read_epochs
%   data = qel_to_fieldtrip (evk)   % one set of qel_read_evoked: timelock
%
%   Raw data (one trial) and epochs (a trial each) give FieldTrip raw data:
%   label (channels x 1), trial and time (1 x trials cells), fsample,
%   sampleinfo (trials x 2, 1-based samples as qel_fieldtrip counts them:
%   a recording's from its first sample, epochs laid end to end),
%   trialinfo (epochs: their event codes), hdr (as qel_fieldtrip gives
%   it), grad / elec where there are Neuromag coils / EEG channels, and
%   cfg.  A recording's time axis is (first_samp + samples) / sfreq, as
%   FieldTrip's own FIFF path gives it; an epoch's its times.  An evoked
%   set gives timelock data: avg, time, label, dimord 'chan_time', grad /
%   elec, cfg.  The values are the input's, unchanged.
%
%   Example:
%     data = qel_to_fieldtrip (qel_read_epochs ('run01-epo.fif'));
%     tl = ft_timelockanalysis (struct (), data);
%
%   See also QEL_FIELDTRIP, QEL_TO_EEGLAB.

  try
    if nargin ~= 1
      error ('qel_core:badArgument', 'qel_to_fieldtrip: usage: data = qel_to_fieldtrip (X) (%d inputs given)', nargin);
    end
    data = qel_ft_convert (X);
  catch err
    qel_err_rethrow (err, 'qel_to_fieldtrip');
  end
end
