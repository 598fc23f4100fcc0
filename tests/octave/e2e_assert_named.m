function e2e_assert_named (err, fn, what)
%E2E_ASSERT_NAMED  A reader's error must open with the reader's name, once.
%  E2E_ASSERT_NAMED (ERR, FN, WHAT): FN is the call that raised ERR, as
%  @() qel_read_raw (...); whichever layer found the fault, the message
%  opens with "qel_read_raw: " and names it nowhere else.  Calls of the
%  module itself (qel_core) are not the readers' and are not checked.
  name = regexp (func2str (fn), '^@\(\)\s*(qel_\w+)', 'tokens', 'once');
  if ~isempty (name) && ~strcmp (name{1}, 'qel_core')
    assert (e2e_names_once (err.message, name{1}), '%s: the message does not open with %s once: %s', ...
            what, name{1}, err.message);
  end
end
