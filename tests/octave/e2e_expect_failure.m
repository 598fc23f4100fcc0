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
    e2e_assert_named (err, fn, label);
    return;
  end
  error ('e2e:noError', '%s did not fail; wanted %s', label, id);
end
