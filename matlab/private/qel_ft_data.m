function dat = qel_ft_data (R, picks, start, stop)
%QEL_FT_DATA  Samples [start, stop) of channels picks, in any order, repeats too.
%
%   dat = qel_ft_data (R, picks, start, stop): numel (picks) x
%   (stop - start) doubles, as stored, qel_raw_data's values.

  % Each channel read once, in file order, then laid out as asked.
  [u, ~, j] = unique (picks);
  if isequal (u, picks)
    dat = qel_raw_data (R, picks, start, stop, 'double');
  else
    dat = qel_raw_data (R, reshape (u, 1, []), start, stop, 'double');
    dat = dat(j, :);
  end
end
