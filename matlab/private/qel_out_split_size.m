function n = qel_out_split_size (s)
%QEL_OUT_SPLIT_SIZE  Raw.save's split_size in bytes, read as MNE-Python reads it.
%
%   n = qel_out_split_size (s): a number of bytes, or a string of a
%   number and 'MB' or 'GB' (2^20 and 2^30 bytes; the product truncated
%   to whole bytes, as int () does).  More than 2 GB is
%   qel_core:badArgument; a size too small for the file's first buffer
%   is found later, by the layout.
  if ischar (s) && size (s, 1) == 1
    units = {'MB', 2 ^ 20; 'GB', 2 ^ 30};
    u = [];
    if numel (s) >= 2
      u = find (strcmp (units(:, 1), s(end - 1:end)));
    end
    if isempty (u)
      error ('qel_core:badArgument', 'split_size ''%s'' must end with ''MB'' or ''GB'' (or be a number of bytes)', s);
    end
    % Python's float (): spaces around, a sign, _ between digits.
    t = strtrim (s(1:end - 2));
    ok = ~isempty (regexp (t, '^[+-]?(\d(_?\d)*(\.(\d(_?\d)*)?)?|\.\d(_?\d)*)([eE][+-]?\d(_?\d)*)?$', 'once'));
    if ~ok
      error ('qel_core:badArgument', 'split_size ''%s'': ''%s'' is not a number', s, s(1:end - 2));
    end
    n = fix (str2double (strrep (t, '_', '')) * units{u, 2});
  elseif isnumeric (s) && isreal (s) && isscalar (s) && ~isnan (s)
    n = double (s);
  else
    error ('qel_core:badArgument', 'split_size must be a number of bytes or a string such as ''2GB'' or ''500MB''');
  end
  if n > 2 ^ 31
    error ('qel_core:badArgument', 'split_size (%.0f bytes) cannot be larger than 2GB', n);
  end
end
