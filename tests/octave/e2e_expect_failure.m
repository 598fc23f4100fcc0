function e2e_expect_failure (id, fn, label, words)
%E2E_EXPECT_FAILURE  fn () must fail with identifier id.
%  E2E_EXPECT_FAILURE (ID, FN) calls FN with no arguments and fails unless
%  it raises an error whose identifier is ID, or one of ID when ID is a cell
%  ('qel_core:' there stands for any of the module's identifiers).  LABEL
%  names the call in the messages (default func2str (FN), also for []).
%  WORDS, a cell of texts, must each stand in the error's message.
  if nargin < 3 || isempty (label)
    label = func2str (fn);
  end
  if nargin < 4
    words = {};
  end
  ids = id;
  if ischar (ids)
    ids = {ids};
  end
  try
    fn ();
  catch err
    ok = any (strcmp (err.identifier, ids)) ...
         || (any (strcmp (ids, 'qel_core:')) && strncmp (err.identifier, 'qel_core:', 9));
    assert (ok, '%s: got "%s" (%s), wanted %s', label, err.identifier, err.message, strjoin (ids, ' or '));
    e2e_assert_named (err, fn, label);
    said = cellfun (@(w) ~isempty (strfind (err.message, w)), words);
    assert (all (said), '%s: "%s" lacks %s', label, err.message, strjoin (words(~said), ' '));
    return;
  end
  error ('e2e:noError', '%s did not fail; wanted %s', label, strjoin (ids, ' or '));
end
