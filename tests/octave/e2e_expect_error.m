function e2e_expect_error (id, varargin)
%E2E_EXPECT_ERROR  qel_core(varargin{:}) must fail with identifier id.
  e2e_expect_failure (id, @() qel_core (varargin{:}), ...
                      sprintf ('qel_core(%s)', describe (varargin)));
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
