function test_bad_input ()
%TEST_BAD_INPUT  Bad arguments end the call with a qel_core: error and leave
%  Octave running; a file cut short lists its whole tags with a warning.
  % A small file: file id, an int, a channel record, a 3-sample buffer.
  B = [e2e_tag(100, 31, zeros (1, 20, 'uint8')), e2e_tag(200, 3, e2e_be (int32 (7))), ...
       e2e_tag(203, 30, zeros (1, 96, 'uint8')), e2e_tag(300, 16, e2e_be (int16 ([1 -2 3])))];
  ch = 56;              % channel tag
  buf = ch + 16 + 96;   % data buffer tag
  nb = numel (B);

  cases = {
    % argument classes and counts
    'qel_core:badArgument', {8, B, int32(ch)}
    'qel_core:badArgument', {8, B, complex(ch, 1)}
    'qel_core:badArgument', {7, {B}, nb}
    'qel_core:badArgument', {7, sparse(double (B)), nb}
    'qel_core:badArgument', {'x'}
    'qel_core:badArgument', {1}
    'qel_core:badArgument', {6}
    'qel_core:badArgument', {8, B}
    'qel_core:badArgument', {21, B}
    'qel_core:badArgument', {14, B, zeros(1, 0)}
    'qel_core:badArgument', {16, B, zeros(1, 0)}
    'qel_core:badArgument', {10, B, [buf buf], 1}
    'qel_core:badArgument', {9, [1 2 3]}
    'qel_core:badArgument', {99}
    % values that are no 32-bit integer
    'qel_core:badValue', {7, B, NaN}
    'qel_core:badValue', {7, B, Inf}
    'qel_core:badValue', {15, B, Inf}
    'qel_core:badValue', {11, B, [0 1e12]}
    'qel_core:badValue', {12, B, NaN}
    'qel_core:badValue', {10, B, 36, 1}
    % positions outside B
    'qel_core:outOfRange', {8, B, nb}
    'qel_core:outOfRange', {8, B, -16}
    'qel_core:outOfRange', {8, B, [ch nb-50]}
    'qel_core:outOfRange', {6, B(1:40)}
    'qel_core:outOfRange', {11, B, nb - 8}
    'qel_core:outOfRange', {13, B, [buf 1e6]}
    'qel_core:outOfRange', {15, B, nb - 30}
    'qel_core:outOfRange', {17, B, -4}
    'qel_core:outOfRange', {19, B, nb - 10}
    'qel_core:outOfRange', {20, B, nb - 12}
    'qel_core:outOfRange', {21, B, nb - 100}
    'qel_core:outOfRange', {22, B, nb - 4}
    'qel_core:outOfRange', {14, B(1:buf+17), buf}
  };
  for i = 1:rows (cases)
    e2e_expect_error (cases{i, 1}, cases{i, 2}{:});
  end

  % A buffer whose size field runs past the end of B, and one that is
  % negative: raw readers refuse both.
  Bneg = [B(1:buf), e2e_tag(300, 16, [])];
  Bneg(buf + 9:buf + 12) = e2e_be (int32 (-2));
  e2e_expect_error ('qel_core:outOfRange', 11, B(1:end-2), buf);
  e2e_expect_error ('qel_core:badValue', 11, Bneg, buf);

  [kind, ~, size] = qel_core (7, B, nb);
  full = kind(1:4);
  assert (isequal (full, int32 ([100 200 203 300])) && ~any (kind(5:end)));

  % Cut inside the last header: the three whole tags are kept.
  check_walk (B(1:buf + 8), full(1:3), 'truncated');
  % Cut inside the last tag's data: it is still listed.
  check_walk (B(1:end - 2), full, 'truncated');
  % A negative size stops the walk at that tag, which is listed.
  [k, ~, s] = check_walk (Bneg, full, 'truncated');
  assert (s(4) == -2);
  % More than 10000 tags: the first 10000 are listed.
  many = repmat (e2e_tag(108, 0, []), 1, 10001);
  k = check_walk (many, repmat (int32 (108), 1, 10000), 'tagListFull');
  % n beyond the end of B walks to the end of B.
  [k, ~, s] = qel_core (7, B, 10 * nb);
  assert (isequal (k(1:4), full) && isequal (s, size));

  % Octave is still fine, and so is the module.
  assert (isequal (qel_core (1, B), int32 (1)));
  assert (isequal (qel_core (11, B, buf), int16 ([1 -2 3])));
  printf ('test_bad_input: %d bad calls refused, Octave still running\n', rows (cases) + 2);
end

% The walk over Bt lists want (and zeros after it) and warns with id.
function [kind, type, size] = check_walk (Bt, want, id)
  lastwarn ('');
  [kind, type, size] = qel_core (7, Bt, numel (Bt));
  [~, got] = lastwarn ();
  assert (strcmp (got, ['qel_core:' id]), 'walk of %d bytes warned "%s", wanted qel_core:%s', ...
          numel (Bt), got, id);
  n = numel (want);
  assert (isequal (kind(1:n), want) && ~any (kind(n+1:end)), 'walk of %d bytes: wrong tags kept', numel (Bt));
end
