function [data, info] = qel_proj_raw (R, picks, start, stop, precision)
%QEL_PROJ_RAW  Samples of a recording with its SSP projectors applied.
%
%   [data, info] = qel_proj_raw (R, picks, start, stop, precision): as
%   qel_raw_data, the samples of the channels picks, as MNE-Python's
%   raw.apply_proj ().get_data () gives them: the operator made on all
%   channels of R.info (qel_proj_pending), its rows picks times the
%   channels those rows reach (the only ones read), in double, then
%   rounded to precision.  info is R.info with its projectors active
%   when the operator applies.
  [P, info] = qel_proj_pending (R.info);
  if isempty (P)
    data = qel_raw_data (R, picks, start, stop, precision);
    return;
  end
  P = P(picks, :);
  need = find (any (P ~= 0, 1));
  data = P(:, need) * qel_raw_data (R, need, start, stop, 'double');
  if strcmp (precision, 'single')
    data = single (data);
  end
end
