function [picks, start, stop] = qel_ft_range (R, begsample, endsample, chanindx)
%QEL_FT_RANGE  FieldTrip's sample range and channels, checked.
%
%   [picks, start, stop] = qel_ft_range (R, begsample, endsample, chanindx):
%   begsample..endsample 1-based and inclusive over R's samples, chanindx
%   1-based channels (empty: all); start and stop 0-based, stop exclusive,
%   as qel_raw_data takes them.  A value outside the recording is
%   qel_core:badArgument naming it.

  n = R.n_times;
  nchan = R.info.nchan;
  if ~is_count (begsample) || begsample < 1 || begsample > n + 1
    error ('qel_core:badArgument', 'qel_fieldtrip: begsample must be an integer in 1..%d, not %s', ...
           n, value_text (begsample));
  end
  if ~is_count (endsample) || endsample < begsample - 1 || endsample > n
    error ('qel_core:badArgument', 'qel_fieldtrip: endsample must be an integer in %d..%d, not %s', ...
           begsample - 1, n, value_text (endsample));
  end
  if isempty (chanindx)
    picks = 1:nchan;
  else
    picks = reshape (double (chanindx), 1, []);
    if ~isnumeric (chanindx) || any (picks ~= fix (picks)) || any (picks < 1) || any (picks > nchan)
      error ('qel_core:badArgument', 'qel_fieldtrip: chanindx must be channel numbers in 1..%d, not %s', ...
             nchan, value_text (chanindx));
    end
  end
  start = double (begsample) - 1;
  stop = double (endsample);
end

function tf = is_count (v)
  tf = isnumeric (v) && isscalar (v) && isreal (v) && isfinite (v) && v == fix (v);
end

function t = value_text (v)
  if isnumeric (v) && numel (v) <= 8
    t = mat2str (double (v));
  elseif isnumeric (v)
    t = sprintf ('%d values from %g to %g', numel (v), min (v(:)), max (v(:)));
  else
    t = sprintf ('a %s', class (v));
  end
end
