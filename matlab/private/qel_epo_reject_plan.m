function P = qel_epo_reject_plan (info, types, times, tmin, tmax, reject, flat, rtmin, rtmax, dtimes)
%QEL_EPO_REJECT_PLAN  The peak-to-peak rejection of mne.Epochs, checked before any data is read.
%
%   P = qel_epo_reject_plan (info, types, times, tmin, tmax, reject, flat,
%   rtmin, rtmax): types the qel_chan_types of info (needed only with
%   thresholds); reject and flat are [] or structs of thresholds by channel type
%   ('grad', 'mag', 'eeg', 'eog', ...), in the order given; rtmin, rtmax the
%   window in seconds ([]: the epoch's ends).  As MNE's _reject_setup: a
%   type it does not know, a threshold that is not a number >= 0, a type
%   with a finite threshold and no channel, and a window outside the epoch
%   are qel_core:badArgument.  P.rules: one row per threshold {type,
%   threshold, true for reject (above) or false for flat (below), channel
%   indices}; P.cols: the window's columns (MNE's slice leaves out the
%   last); P.tmin, P.tmax: the window in seconds (the epoch's ends for
%   none), where bad annotations are looked for too; P.check: the channels
%   that are not bad.
%   P = qel_epo_reject_plan (..., dtimes): the window's columns among
%   dtimes, the times after decimation (MNE's window is checked against the
%   times before it and sliced out of those after it).
  C = qel_tag_codes ();
  known = C.CH_TYPES;
  P.rules = cell (0, 4);
  what = {'reject', 'flat'};
  given = {reject, flat};
  for r = 1:2
    g = given{r};
    if isempty (g) && ~isstruct (g)
      continue;
    end
    if ~isstruct (g) || ~isscalar (g)
      error ('qel_core:badArgument', '%s must be a struct of thresholds by channel type (such as struct (''grad'', 4000e-13)) or []', what{r});
    end
    f = fieldnames (g)';
    unknown = f(~ismember (f, known));
    if ~isempty (unknown)
      error ('qel_core:badArgument', '%s names channel types that do not exist: ''%s''', what{r}, ...
             strjoin (unknown, ''', '''));
    end
    for k = f
      v = g.(k{1});
      if ~isnumeric (v) || ~isreal (v) || ~isscalar (v) || isnan (v) || v < 0
        error ('qel_core:badArgument', '%s.%s must be a number >= 0, not %s', what{r}, k{1}, qel_opt_value_text (v));
      end
      idx = find (strcmp (types, k{1}));
      if isempty (idx) && ((r == 1 && isfinite (v)) || r == 2)
        error ('qel_core:badArgument', 'there is no %s channel: %s by %s cannot be done', upper (k{1}), ...
               what{r}, upper (k{1}));
      end
      P.rules(end + 1, :) = {k{1}, double(v), r == 1, idx};
    end
  end
  % The window: times at or after rtmin to before the last at or before
  % rtmax, as MNE's slice of them.
  close = @(a, b) abs (a - b) <= 1e-8 + 1e-5 * abs (b);
  i0 = 1;
  if ~isempty (rtmin)
    rtmin = qel_opt_seconds (rtmin, 'reject_tmin', false);
    if close (rtmin, tmin)
      rtmin = times(1);
    elseif rtmin < tmin
      error ('qel_core:badArgument', 'reject_tmin (%g) is before tmin (%g)', rtmin, tmin);
    end
  end
  if ~isempty (rtmax)
    rtmax = qel_opt_seconds (rtmax, 'reject_tmax', false);
    if close (rtmax, tmax)
      rtmax = times(end);
    elseif rtmax > tmax
      error ('qel_core:badArgument', 'reject_tmax (%g) is after tmax (%g)', rtmax, tmax);
    end
  end
  if ~isempty (rtmin) && ~isempty (rtmax) && rtmin >= rtmax
    error ('qel_core:badArgument', 'reject_tmin (%g) must be before reject_tmax (%g)', rtmin, rtmax);
  end
  if nargin < 10
    dtimes = times;
  end
  i1 = numel (dtimes);
  if ~isempty (rtmin)
    i0 = find (dtimes >= rtmin, 1);
  end
  if ~isempty (rtmax)
    i1 = find (dtimes <= rtmax, 1, 'last') - 1;
  end
  if isempty (i0) || isempty (i1)
    error ('qel_core:badArgument', 'the rejection window [%g, %g] s holds no time kept by decim (%g to %g s)', ...
           window_end (rtmin, dtimes(1)), window_end (rtmax, dtimes(end)), dtimes(1), dtimes(end));
  end
  P.cols = i0:i1;
  % The window in seconds, its ends resolved, for the annotations' check.
  P.tmin = times(1);
  P.tmax = times(end);
  if ~isempty (rtmin)
    P.tmin = rtmin;
  end
  if ~isempty (rtmax)
    P.tmax = rtmax;
  end
  P.check = ~ismember (info.ch_names, info.bads);
end

function t = window_end (t, other)
  if isempty (t)
    t = other;
  end
end
