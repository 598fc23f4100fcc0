function e2e_expect_error (id, varargin)
%E2E_EXPECT_ERROR  qel_core(varargin{:}) must fail with identifier id.
  try
    qel_core (varargin{:});
  catch err
    assert (strcmp (err.identifier, id), 'qel_core(%s): got "%s" (%s), wanted %s', ...
            describe (varargin), err.identifier, err.message, id);
    return;
  end
  error ('e2e:noError', 'qel_core(%s) did not fail; wanted %s', describe (varargin), id);
end

function s = describe (args)
  parts = cell (1, numel (args));
  for i = 1:numel (args)
    a = args{i};
    if isnumeric (a) && isscalar (a)
      parts{i} = sprintf ('%s %g', class (a), a);
    else
      parts{i} = sprintf ('%s %s', class (a), mat2str (size (a)));
    end
  end
  s = strjoin (parts, ', ');
end
