function ids = qel_epo_event_id (id, events)
%QEL_EPO_EVENT_ID  The event_id of qel_epochs as an n x 2 cell {name, code}.
%
%   ids = qel_epo_event_id (id, events): id as qel_epochs takes it ([] for
%   every code of events (n x 3), a vector of codes, an n x 2 cell {name,
%   code} or a struct of codes); ids an n x 2 cell {name, code}, codes as
%   doubles, as MNE-Python's _check_event_id forms it: a vector's codes
%   named '1', '2', ... and a code given twice kept once.  A form that is
%   none of these, a name that is not text or given twice and a code that
%   is not a whole number are qel_core:badArgument.
  if isempty (id) && ~isstruct (id)
    codes = unique (events(:, 3)).';
    ids = [arrayfun(@(c) sprintf ('%d', c), codes, 'UniformOutput', false); num2cell(codes)].';
  elseif isnumeric (id) && isreal (id) && isvector (id)
    codes = double (reshape (id, 1, []));
    [~, first] = unique (codes, 'first');
    codes = codes(sort (first));                 % a code twice is one name, as in MNE-Python
    ids = [arrayfun(@(c) sprintf ('%d', c), codes, 'UniformOutput', false); num2cell(codes)].';
  elseif isstruct (id) && isscalar (id)
    f = fieldnames (id);
    ids = [f, struct2cell(id)];
  elseif iscell (id) && ndims (id) == 2 && size (id, 2) == 2 && size (id, 1) > 0
    ids = id;
  else
    error ('qel_core:badArgument', 'event_id must be a vector of codes, an n x 2 cell {name, code} or a struct');
  end
  for k = 1:size (ids, 1)
    c = ids{k, 2};
    if ~ischar (ids{k, 1}) || size (ids{k, 1}, 1) > 1
      error ('qel_core:badArgument', 'event name %d is not text', k);
    end
    if ~isnumeric (c) || ~isreal (c) || ~isscalar (c) || ~isfinite (c) || c ~= fix (c)
      error ('qel_core:badArgument', 'the code of event ''%s'' is not a whole number', qel_err_text (ids{k, 1}));
    end
    ids{k, 2} = double (c);
  end
  % A name given twice would keep one of its codes only.
  for k = 2:size (ids, 1)
    again = find (strcmp (ids(1:k - 1, 1), ids{k, 1}), 1);
    if ~isempty (again)
      error ('qel_core:badArgument', 'event name ''%s'' is given twice in event_id (codes %d and %d)', ...
             qel_err_text (ids{k, 1}), ids{again, 2}, ids{k, 2});
    end
  end
  ids = reshape (ids, [], 2);
end
