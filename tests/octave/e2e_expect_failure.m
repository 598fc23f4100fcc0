function e2e_expect_failure (id, fn, label)
%E2E_EXPECT_FAILURE  fn () must fail with identifier id.
%  E2E_EXPECT_FAILURE (ID, FN) calls FN with no arguments and fails unless
%  it raises an error whose identifier is ID.  LABEL names the call in the
%  messages (default func2str (FN)).
  if nargin < 3
    label = func2str (fn);
  end
  try
    fn ();
  catch err
    assert (strcmp (err.identifier, id), '%s: got "%s" (%s), wanted %s', ...
            label, err.identifier, err.message, id);
    % A reader's message opens with the reader's name, once.
    name = regexp (func2str (fn), '^@\(\)\s*(qel_\w+)', 'tokens', 'once');
    if ~isempty (name) && ~strcmp (name{1}, 'qel_core')
      assert (e2e_names_once (err.message, name{1}), '%s: the message does not open with %s once: %s', ...
              label, name{1}, err.message);
    end
    return;
  end
  error ('e2e:noError', '%s did not fail; wanted %s', label, id);
end
