function W = qel_epo_times (tmin, tmax, decim, info)
%QEL_EPO_TIMES  The times of the epochs of a recording, before and after decimation.
%
%   W = qel_epo_times (tmin, tmax, decim, info): tmin <= tmax in seconds,
%   decim as qel_epo_decim takes it, info the recording's (sfreq,
%   lowpass).  W.raw_times: samples round (tmin x sfreq) to round (tmax x
%   sfreq) (halves to even) over sfreq, the times mne.Epochs cuts;
%   W.raw_sfreq: sfreq; W.cols: the columns of raw_times that decimation
%   keeps; W.times: those times; W.sfreq: the rate after decimation.  The
%   checks and the aliasing warning are qel_epo_decim's.
  sfreq = info.sfreq;
  W.raw_times = (qel_tag_round_even (tmin * sfreq):qel_tag_round_even (tmax * sfreq)) / sfreq;
  W.raw_sfreq = sfreq;
  [W.cols, W.sfreq] = qel_epo_decim (decim, W.raw_times, sfreq, info.lowpass);
  W.times = W.raw_times(W.cols);
end
