function data = qel_epo_detrend (data, types, order, lens)
%QEL_EPO_DETREND  Epochs detrended, on the channels mne.Epochs detrends.
%
%   data = qel_epo_detrend (data, types, order): data channels x times x
%   epochs, types the qel_chan_types of its channels, order [] (data as
%   it is), 0 or 1.  Each epoch of the data channels (MNE's
%   _pick_data_channels: MEG, reference MEG, EEG, CSD, sEEG, ECoG, DBS,
%   fNIRS; bad ones too; not EOG, ECG, EMG or bio, which only the baseline
%   corrects) less its mean (order 0: numpy's pairwise mean, so bit for
%   bit) or less its least-squares line over the times (order 1, as
%   scipy's detrend fits it, to rounding).
%   data = qel_epo_detrend (data, types, order, lens): epoch k has only its
%   first lens(k) samples (it meets the end of the recording): it is
%   detrended over those, as mne.Epochs does it before it decimates.
  if isempty (order) || isempty (data)
    return;
  end
  [~, nt, ne] = size (data);
  if nargin > 3 && any (lens < nt)
    whole = find (lens == nt);
    data(:, :, whole) = qel_epo_detrend (data(:, :, whole), types, order);
    for k = find (lens < nt)
      data(:, 1:lens(k), k) = qel_epo_detrend (data(:, 1:lens(k), k), types, order);
    end
    return;
  end
  C = qel_tag_codes ();
  rows = find (ismember (types, [C.DATA_CH_TYPES, {'ref_meg'}]));
  if isempty (rows)
    return;
  end
  if order == 0
    % The mean over every time, as a baseline over the whole epoch.
    data(rows, :, :) = qel_baseline_apply (data(rows, :, :), 1:nt, [1, nt]);
    return;
  end
  if nt == 1
    % One time: the line through it leaves nothing.
    data(rows, :, :) = data(rows, :, :) - data(rows, :, :);
    return;
  end
  % The least-squares line over scipy's times (1:n) / n, fitted about
  % the means (less cancellation than the fit of a line and a constant),
  % epoch by epoch so that no copy of all the data is made.
  t = (1:nt) / nt;
  t = t - mean (t);
  tt = t * t.';
  for e = 1:ne
    X = data(rows, :, e);
    X = X - mean (X, 2);
    data(rows, :, e) = X - ((X * t.') / tt) * t;
  end
end
