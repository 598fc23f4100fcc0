function [cols, sfreq] = qel_epo_decim (decim, raw_times, sfreq, lowpass)
%QEL_EPO_DECIM  The times of an epoch that decimation keeps, as mne.Epochs keeps them.
%
%   [cols, sfreq] = qel_epo_decim (decim, raw_times, sfreq, lowpass):
%   decim a whole number >= 1 (anything else is qel_core:badArgument
%   naming it); cols the 1-based columns of raw_times (the epoch's times
%   at sfreq) kept: every decim-th on the grid through time 0, so that the
%   first kept is round (-tmin x sfreq) mod decim samples in, as MNE's
%   decimate offsets it; sfreq the new rate, sfreq / decim.  When decim > 1
%   and the new rate is below three times lowpass (the recording's
%   low-pass, [] or NaN for none), the warning qel_core:aliasing, as
%   MNE-Python warns.  A grid that keeps no time is qel_core:badArgument.
  if ~isnumeric (decim) || ~isreal (decim) || ~isscalar (decim) || ~isfinite (decim) ...
     || decim < 1 || decim ~= fix (decim)
    error ('qel_core:badArgument', 'decim must be a whole number >= 1, not %s', qel_opt_value_text (decim));
  end
  decim = double (decim);
  n = numel (raw_times);
  first = mod (qel_tag_round_even (-raw_times(1) * sfreq), decim);
  cols = first + 1:decim:n;
  if isempty (cols)
    error ('qel_core:badArgument', ['decim %d keeps no time of the epoch: its %d sample(s) from %g s ', ...
           'lie before the first on the grid through time 0 (%d samples in)'], decim, n, raw_times(1), first);
  end
  old = sfreq;
  sfreq = sfreq / decim;
  if decim > 1
    if isempty (lowpass) || isnan (lowpass)
      qel_err_warn ('qel_core:aliasing', ['the recording is not low-pass filtered: decim %d gives %g Hz, ', ...
                'which can alias'], decim, sfreq);
    elseif sfreq < 3 * lowpass
      qel_err_warn ('qel_core:aliasing', ['decim %d takes %g Hz to %g Hz, less than three times the ', ...
                'recording''s low-pass (%g Hz): it can alias'], decim, old, sfreq, lowpass);
    end
  end
end
