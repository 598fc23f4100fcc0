function data = qel_comp_apply (R, picks, start, stop, precision, M)
%QEL_COMP_APPLY  Samples of a recording through a compensation operator.
%
%   data = qel_comp_apply (R, picks, start, stop, precision, M)
%
%   As qel_raw_data, with each column of the picked channels' samples
%   M(picks, :) times the column of every channel's, formed as MNE-Python's
%   get_data forms it: the operator's rows times each channel's range x
%   cal, then that times the samples as stored, of the channels that a
%   nonzero entry of it needs (picked or not).
  chs = R.info.chs;
  cal = [chs.range] .* [chs.cal];
  mult = bsxfun (@times, M(picks, :), cal);
  need = find (any (mult ~= 0, 1));
  mult = mult(:, need);
  % The samples as stored: the same reader with every factor 1.
  [R.info.chs.range] = deal (1);
  [R.info.chs.cal] = deal (1);
  data = qel_src_alloc ([numel(picks), stop - start], {'channels', 'samples'}, precision);
  % Runs of about 16 MB of samples: few reads, each of whole buffers mostly.
  step = max (1, floor (2097152 / max (1, numel (need))));
  for a = start:step:stop - 1
    b = min (a + step, stop);
    v = mult * qel_raw_data (R, need, a, b, 'double');
    if strcmp (precision, 'single')
      v = single (v);
    end
    data(:, a - start + 1:b - start) = v;
  end
end
