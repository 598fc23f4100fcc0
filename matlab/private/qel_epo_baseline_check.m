function bl = qel_epo_baseline_check (bl, times, sfreq, raw_times, raw_sfreq)
%QEL_EPO_BASELINE_CHECK  The baseline of mne.Epochs, checked before any data is read.
%
%   bl = qel_epo_baseline_check (bl, times, sfreq, raw_times, raw_sfreq):
%   bl [bmin, bmax] in seconds (-Inf, Inf for MNE's None) or [] for none;
%   times and sfreq those of the epochs (decimated), raw_times and
%   raw_sfreq those the baseline is taken over (before decimation).  As
%   MNE's _check_baseline on the epochs' times: the ends resolved to the
%   first and last of times; (-Inf, 0) when times start at 0, bmin > bmax
%   and a baseline more than a sample (of sfreq) outside times are
%   qel_core:badArgument.  Then, as rescale, a baseline that holds no time
%   of raw_times is too.  bl is returned as a 1 x 2 double with its ends
%   resolved, [] for none.
  if isempty (bl)
    bl = [];
    return;
  end
  if ~isnumeric (bl) || ~isreal (bl) || numel (bl) ~= 2 || any (isnan (bl))
    error ('qel_core:badArgument', 'baseline must be [bmin, bmax] in seconds (-Inf, Inf for the ends) or []');
  end
  bl = double (reshape (bl, 1, 2));
  if isequal (bl, [-Inf, 0]) && times(1) == 0
    error ('qel_core:badArgument', ['baseline [-Inf, 0] is only one sample here (the times start at 0); ', ...
           'give [0, 0] if that is meant']);
  end
  if bl(1) == -Inf
    bl(1) = times(1);
  end
  if bl(2) == Inf
    bl(2) = times(end);
  end
  if bl(1) > bl(2)
    error ('qel_core:badArgument', 'baseline [%g, %g]: its start is after its end', bl(1), bl(2));
  end
  if bl(1) < times(1) - 1 / sfreq || bl(2) > times(end) + 1 / sfreq
    error ('qel_core:badArgument', 'baseline [%g, %g] s lies outside the times [%g, %g] s', bl(1), bl(2), ...
           times(1), times(end));
  end
  % The times it holds before decimation, within those times.
  qel_baseline (zeros (0, numel (raw_times)), raw_times, raw_sfreq, ...
                [max(bl(1), raw_times(1)), min(bl(2), raw_times(end))], 'baseline');
end
