function opt = qel_options (opt, args)
%QEL_OPTIONS  Name-value pairs over the defaults in opt.
%
%   Names are matched without regard to case; an unknown name, a name
%   without a value, a name that is not text or a name given twice is a
%   qel_core:badArgument error.
  if mod (numel (args), 2) ~= 0
    error ('qel_core:badArgument', 'options come in name-value pairs');
  end
  names = fieldnames (opt);
  seen = false (size (names));
  for j = 1:2:numel (args)
    key = args{j};
    if ~ischar (key) || size (key, 1) ~= 1
      error ('qel_core:badArgument', 'option %d is not a name', (j + 1) / 2);
    end
    hit = find (strcmpi (names, key), 1);
    if isempty (hit)
      error ('qel_core:badArgument', 'unknown option ''%s'' (known: %s)', key, strjoin (names', ', '));
    end
    if seen(hit)
      error ('qel_core:badArgument', 'option ''%s'' is given twice', names{hit});
    end
    seen(hit) = true;
    opt.(names{hit}) = args{j + 1};
  end
end
