function [drop_log, good, lens] = qel_epo_drop_log (drop_log, sel, ev, start, reason, W, R)
%QEL_EPO_DROP_LOG  The drop log of the epochs a recording cannot give whole.
%
%   [drop_log, good, lens] = qel_epo_drop_log (drop_log, sel, ev, start,
%   reason, W, R): drop_log as qel_epo_events begins it, sel and ev the
%   events cut around, start each epoch's first sample from the
%   recording's first one, reason the annotations' reasons
%   (qel_epo_annot_reject), W from qel_epo_times, R the recording.  As
%   mne.Epochs: {'NO_DATA'} for an epoch that would start before the
%   recording, the annotation's description, {'TOO_SHORT'} for one whose
%   last time kept (decimation's too) would be after it.  An epoch with
%   none of these that starts after the last sample is
%   qel_core:noDataInRange, as Epochs.get_data fails ('No data in this
%   range').  good: the epochs kept (a logical row); lens: the samples
%   each kept one has, fewer than the epoch's times for those that meet
%   the end of the recording in the times that decimation drops.
  reason(start < 0) = {'NO_DATA'};
  late = find (cellfun ('isempty', reason) & start >= R.n_times, 1);
  if ~isempty (late)
    error ('qel_core:noDataInRange', 'the epoch of event %d (sample %d) starts after the recording''s last sample (%d)', ...
           sel(late), ev(late, 1), R.info.first_samp + R.n_times - 1);
  end
  % Too short only when the recording ends before the last time that
  % decimation keeps: mne.Epochs compares the decimated epoch's length
  % with its times.
  short = cellfun ('isempty', reason) & start + W.cols(end) > R.n_times;
  reason(short) = {'TOO_SHORT'};
  good = cellfun ('isempty', reason);
  for k = find (~good)
    drop_log{sel(k)} = {reason{k}};
  end
  lens = min (numel (W.raw_times), R.n_times - start(good));
end
