function [rows, m] = qel_epo_baseline (data, raw_times, sfreq, baseline, types)
%QEL_EPO_BASELINE  The baseline means of epochs, as mne.Epochs corrects them.
%
%   [rows, m] = qel_epo_baseline (data, raw_times, sfreq, baseline, types):
%   data channels x times x epochs at times raw_times (before decimation,
%   as MNE corrects them), sfreq their rate, types the qel_channel_types of
%   the channels, baseline [bmin, bmax] as qel_epo_baseline_check resolves
%   it ([] for none).  rows: the data channels and the EOG, ECG, EMG and
%   bio channels (MNE's _pick_data_channels with aux channels: not stim,
%   misc and the like); m(:, k): their means over the times of raw_times
%   in the baseline in epoch k (see qel_baseline_means), to be subtracted;
%   m is empty when nothing is corrected.
  rows = [];
  m = [];
  if isempty (baseline)
    return;
  end
  rows = find (ismember (types, {'mag', 'grad', 'ref_meg', 'eeg', 'csd', 'seeg', 'ecog', 'dbs', 'hbo', ...
                                 'hbr', 'fnirs_cw_amplitude', 'fnirs_fd_ac_amplitude', 'fnirs_fd_phase', ...
                                 'fnirs_od', 'eog', 'ecg', 'emg', 'bio'}));
  if ~isempty (rows) && ~isempty (data)
    % The ends within the times: rescale takes the times between them.
    bl = [max(baseline(1), raw_times(1)), min(baseline(2), raw_times(end))];
    m = qel_baseline_means (data, raw_times, sfreq, bl, 'baseline', rows);
  end
end
