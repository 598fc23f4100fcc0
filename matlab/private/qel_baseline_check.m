function bl = qel_baseline_check (bl, times, sfreq, raw_times)
%QEL_BASELINE_CHECK  A baseline checked and resolved, as MNE-Python checks it.
%
%   bl = qel_baseline_check (bl, times, sfreq): bl [bmin, bmax] in seconds
%   (-Inf and Inf for MNE's None: the first or last time) or [] for none;
%   times and sfreq those of the data.  As MNE's _check_baseline: the ends
%   resolved to the first and last of times; [-Inf, 0] when times start at
%   0 (one sample), bmin > bmax and a baseline more than a sample (of
%   sfreq) outside times are qel_core:badArgument.  Then, as rescale, a
%   baseline that holds no time of the data is too.  bl is returned as a
%   1 x 2 double with its ends resolved, [] for none: what
%   qel_baseline_means takes.
%   bl = qel_baseline_check (bl, times, sfreq, raw_times): the epochs'
%   check, on their times after decimation; the times the means are taken
%   over (raw_times, before it) must hold a time of the baseline.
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
  if nargin < 4
    raw_times = times;
  end
  i0 = find (raw_times >= bl(1), 1);
  i1 = find (raw_times <= bl(2), 1, 'last');
  if isempty (i0) || isempty (i1) || i0 > i1
    error ('qel_core:badArgument', 'baseline [%g, %g] s holds no time of the data', bl(1), bl(2));
  end
end
