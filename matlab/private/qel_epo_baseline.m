function [data, baseline] = qel_epo_baseline (ep, baseline, types)
%QEL_EPO_BASELINE  Epochs corrected for a baseline, as mne.Epochs corrects them.
%
%   [data, baseline] = qel_epo_baseline (ep, baseline, types): ep.data
%   (types: qel_channel_types of ep.info) with each epoch of the data
%   channels and the EOG, ECG, EMG and bio channels (MNE's
%   _pick_data_channels with aux channels: not stim, misc and the like)
%   less its mean over baseline (see qel_baseline), and the baseline with
%   -Inf and Inf replaced by the first and last time ([] for none).
%   The caller checks the baseline against the times first (qel_baseline
%   of no rows), as MNE checks it before it reads any data.
  data = ep.data;
  if isempty (baseline)
    baseline = [];
    return;
  end
  sfreq = ep.info.sfreq;
  rows = find (ismember (types, {'mag', 'grad', 'ref_meg', 'eeg', 'csd', 'seeg', 'ecog', 'dbs', 'hbo', ...
                                 'hbr', 'fnirs_cw_amplitude', 'fnirs_fd_ac_amplitude', 'fnirs_fd_phase', ...
                                 'fnirs_od', 'eog', 'ecg', 'emg', 'bio'}));
  if ~isempty (rows) && ~isempty (data)
    data(rows, :, :) = qel_baseline (data(rows, :, :), ep.times, sfreq, baseline, 'baseline');
  end
  baseline = double (reshape (baseline, 1, 2));
  baseline(baseline == -Inf) = ep.times(1);
  baseline(baseline == Inf) = ep.times(end);
end
