function e2e_epochs_expect_error (id, fn)
%E2E_EPOCHS_EXPECT_ERROR  fn () must fail with identifier id.
  try
    fn ();
  catch err
    assert (strcmp (err.identifier, id), '%s: got "%s" (%s), wanted %s', ...
            func2str (fn), err.identifier, err.message, id);
    return;
  end
  error ('e2e:noError', '%s did not fail; wanted %s', func2str (fn), id);
end
