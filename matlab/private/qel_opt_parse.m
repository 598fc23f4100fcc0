function opt = qel_opt_parse (opt, args, usage)
%QEL_OPT_PARSE  Name-value pairs over the defaults in opt.
%
%   opt = qel_opt_parse (opt, args): names are matched without regard to
%   case; an unknown name, a name without a value, a name that is not text
%   or a name given twice is a qel_core:badArgument error.
%   opt = qel_opt_parse (opt, args, usage): usage (text) ends those messages.
  tail = '';
  if nargin > 2
    tail = ['; ', usage];
  end
  if mod (numel (args), 2) ~= 0
    last = args{end};
    if ischar (last) && size (last, 1) == 1
      error ('qel_core:badArgument', 'options come in name-value pairs: ''%s'' has no value%s', last, tail);
    end
    error ('qel_core:badArgument', 'options come in name-value pairs, not %d inputs%s', numel (args), tail);
  end
  names = fieldnames (opt);
  seen = false (size (names));
  for j = 1:2:numel (args)
    key = args{j};
    if ~ischar (key) || size (key, 1) ~= 1
      error ('qel_core:badArgument', 'option %d is not a name%s', (j + 1) / 2, tail);
    end
    hit = find (strcmpi (names, key), 1);
    if isempty (hit)
      % the list of names only for the message: strjoin is slow, every call
      known = 'it takes none';
      if ~isempty (names)
        known = sprintf ('known: %s', strjoin (names', ', '));
      end
      error ('qel_core:badArgument', 'unknown option ''%s'' (%s)%s', key, known, tail);
    end
    if seen(hit)
      error ('qel_core:badArgument', 'option ''%s'' is given twice%s', names{hit}, tail);
    end
    seen(hit) = true;
    opt.(names{hit}) = args{j + 1};
  end
end
