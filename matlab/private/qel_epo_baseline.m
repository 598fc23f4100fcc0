function [rows, m] = qel_epo_baseline (data, raw_times, bl, types, lens)
%QEL_EPO_BASELINE  The baseline means of epochs, as mne.Epochs corrects them.
%
%   [rows, m] = qel_epo_baseline (data, raw_times, bl, types, lens): data
%   channels x times x epochs at times raw_times (before decimation, as
%   MNE corrects them), types the qel_chan_types of the channels, bl
%   [bmin, bmax] as qel_baseline_check resolves it ([] for none), lens the
%   samples each epoch has (numel (raw_times) unless it meets the end of
%   the recording).  rows: the data channels and the EOG, ECG, EMG and bio
%   channels (MNE's _pick_data_channels with aux channels: not stim, misc
%   and the like); m(:, k): their means over the times of raw_times in the
%   baseline in epoch k (see qel_baseline_means), to be subtracted; m is
%   empty when nothing is corrected.  An epoch cut short has the means of
%   its own samples, as mne.Epochs takes them before it decimates: rescale's
%   slice of the whole epoch's times, cut where the samples end; none of
%   its samples left is numpy's mean of nothing, NaN.
  rows = [];
  m = [];
  if isempty (bl)
    return;
  end
  C = qel_tag_codes ();
  rows = find (ismember (types, [C.DATA_CH_TYPES, {'ref_meg'}, C.AUX_CH_TYPES]));
  if isempty (rows) || isempty (data)
    return;
  end
  m = qel_baseline_means (data, raw_times, bl, rows);
  for k = find (lens < numel (raw_times))
    L = lens(k);
    if bl(1) > raw_times(L)
      m(:, k) = NaN;
    else
      m(:, k) = qel_baseline_means (data(:, 1:L, k), raw_times(1:L), bl, rows);
    end
  end
end
