function [data, info, seen] = qel_epo_raw_data (R, picks, start, lens, W, types, detrend, bl, info, proj)
%QEL_EPO_RAW_DATA  Epochs of a recording as mne.Epochs makes them (preload).
%
%   [data, info, seen] = qel_epo_raw_data (R, picks, start, lens, W,
%   types, detrend, bl, info, proj): R the recording, picks its channels,
%   start and lens each epoch's first sample and the samples it has
%   (qel_epo_drop_log), W from qel_epo_times, types the qel_chan_types
%   of the picks, detrend [] or 0 or 1, bl from qel_baseline_check, info
%   the epochs' info, proj from qel_proj_mode.  data: channels x times x
%   epochs, cut (qel_epo_raw_fill), detrended (qel_epo_detrend) and
%   corrected (qel_epo_baseline) before decimation, decimated to W.cols,
%   then projected (qel_epo_proj), each step as mne.Epochs takes it; info
%   with its projectors marked active when they are applied; seen: the
%   epochs rejection looks at (projected even when data is not, with
%   'delayed').  The data is allocated once and changed in place here.
  ntimes = numel (W.raw_times);
  data = qel_epo_raw_fill (R, picks, start, ntimes, lens);
  data = qel_epo_detrend (data, types, detrend, lens);
  % The means are taken first, then each epoch corrected in place.
  [rows, m] = qel_epo_baseline (data, W.raw_times, bl, types, lens);
  if numel (rows) < size (data, 1) && ~isempty (m)
    % The rows not corrected less +0, which leaves every value as it is
    % (-0 too): whole epochs are faster to take than some rows of them.
    m0 = zeros (size (data, 1), size (m, 2));
    m0(rows, :) = m;
    m = m0;
  end
  % Projected after the baseline, as Epochs._project_epoch, an epoch at a
  % time in place; rejection sees projected epochs even when they are kept
  % unprojected ('delayed').  Where no decimation comes between, an
  % epoch's baseline is taken off as it goes to the projection (one pass
  % over the data less, the same values).
  [P, info, delayed] = qel_epo_proj (info, proj);
  fuse = ~delayed && ~isempty (P) && ~isempty (m) && numel (W.cols) == ntimes;
  for k = 1:size (m, 2) * ~fuse
    data(:, :, k) = data(:, :, k) - m(:, k);
  end
  if numel (W.cols) < ntimes
    data = data(:, W.cols, :);
  end
  if delayed
    seen = qel_proj_apply (P, data);
  else
    for k = 1:size (data, 3) * ~isempty (P)
      if fuse
        data(:, :, k) = qel_proj_apply (P, data(:, :, k) - m(:, k));
      else
        data(:, :, k) = qel_proj_apply (P, data(:, :, k));
      end
    end
    seen = data;
  end
end
