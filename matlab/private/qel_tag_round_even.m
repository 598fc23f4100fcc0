function r = qel_tag_round_even (x)
%QEL_TAG_ROUND_EVEN  Round to the nearest whole number, halves to even.
%
%   As Python's round() and numpy's round do (MATLAB's round takes halves
%   away from zero).
  r = round (x);
  tie = abs (x - fix (x)) == 0.5;
  r(tie) = 2 * round (x(tie) / 2);
end
