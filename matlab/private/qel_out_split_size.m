function n = qel_out_split_size (v)
%QEL_OUT_SPLIT_SIZE  The most bytes of one part of a split file, as
%  MNE-Python reads its split_size.
%
%   n = qel_out_split_size (v): v a whole number of bytes, or text of a
%   number ending in 'MB' (2^20 bytes) or 'GB' (2^30), case as written,
%   such as '2GB' or '1.5MB'; the bytes are truncated to a whole number.
%   More than 2 GB, or anything else, is qel_core:badArgument.  The lower
%   bound depends on what is written: the writer checks it.
  limit = 2 ^ 31;
  if ischar (v) && size (v, 1) == 1
    exps = struct ('MB', 20, 'GB', 30);
    unit = v(max (1, end - 1):end);
    if numel (v) < 2 || ~isfield (exps, unit)
      error ('qel_core:badArgument', 'split_size must end with ''MB'' or ''GB'', not ''%s''', v);
    end
    % Python's float (): blanks around, underscores between digits.
    num = regexprep (v(1:end - 2), '^\s+|\s+$', '');
    digits = '\d+(_\d+)*';
    pattern = ['^[+-]?(', digits, '(\.(', digits, ')?)?|\.', digits, ')([eE][+-]?', digits, ')?$'];
    if isempty (regexp (num, pattern, 'once'))
      error ('qel_core:badArgument', 'split_size ''%s'' does not start with a number', v);
    end
    n = fix (str2double (strrep (num, '_', '')) * 2 ^ exps.(unit));
  elseif isnumeric (v) && isreal (v) && isscalar (v) && v == fix (v)
    n = double (v);
  else
    error ('qel_core:badArgument', 'split_size must be a whole number of bytes or text such as ''2GB'' or ''100MB''');
  end
  if ~(n <= limit)
    error ('qel_core:badArgument', 'split_size cannot be larger than 2GB (%s given)', num2str (v));
  end
end
