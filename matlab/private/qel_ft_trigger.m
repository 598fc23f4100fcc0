function ev = qel_ft_trigger (dat, labels, kind)
%QEL_FT_TRIGGER  Events of stim channels by FieldTrip's trigger rules for FIFF.
%
%   ev = qel_ft_trigger (dat, labels, kind): dat the channels' samples
%   (rows, the whole recording), labels their names, kind 'digital',
%   'analog' or 'other'.  ev is a struct array (type, value, sample),
%   channel by channel, sample 1-based:
%   - a channel whose value changes at 30 % of the samples or more, with a
%     median of at most 5 samples between changes, is noise and gives no
%     events, or (when the changes' sizes are skewed beyond 5) TTL pulses,
%     thresholded at the midrange;
%   - digital: a channel with a negative value is read as 16-bit unsigned
%     (STI016 set); analog: values below 5 are zero;
%   - one event per rise (the first sample counting as no rise), valued
%     by the sample it rises to.
%   FieldTrip's 16-bit reading goes through int16 and so saturates values
%   beyond 32767 of such a channel; here they are taken modulo 2^16.

  ev = struct ('type', {}, 'value', {}, 'sample', {});
  for i = 1:size (dat, 1)
    x = dat(i, :);
    flanks = find (diff (x) ~= 0);
    if numel (flanks) >= 0.3 * numel (x) && median (diff (flanks)) <= 5
      if skew (abs (diff (x))) > 5
        x = double (x >= min (x) / 2 + max (x) / 2);
      else
        continue;
      end
    end
    if strcmp (kind, 'digital') && any (x < 0)
      x = mod (round (x), 65536);
    elseif strcmp (kind, 'analog')
      x(x < 5) = 0;
    end
    j = find (diff ([x(1), x]) > 0);
    if isempty (j)
      continue;
    end
    ev = [ev, struct('type', labels{i}, 'value', num2cell(x(j)), 'sample', num2cell(j))]; %#ok<AGROW>
  end
end

function s = skew (v)
  % The sample skewness, without the bias correction (skewness's default).
  d = v - mean (v);
  s = mean (d .^ 3) / mean (d .^ 2) ^ 1.5;
end
