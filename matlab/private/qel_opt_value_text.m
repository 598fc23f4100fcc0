function s = qel_opt_value_text (v)
%QEL_OPT_VALUE_TEXT  A value given to an option, as an error message names it.
%
%   s = qel_opt_value_text (v): text in quotes, a scalar number or logical as
%   mat2str writes it, anything else by its size and class ('a 1x2 double').
  if ischar (v) && size (v, 1) <= 1
    s = ['''', v, ''''];
  elseif (isnumeric (v) || islogical (v)) && isscalar (v)
    s = mat2str (v);
  else
    s = sprintf ('a %s %s', strjoin (arrayfun (@(n) sprintf ('%d', n), size (v), 'UniformOutput', false), 'x'), ...
                 class (v));
  end
end
