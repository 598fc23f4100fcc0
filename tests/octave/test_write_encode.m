function test_write_encode ()
%TEST_WRITE_ENCODE  The writers' samples through the module qel_encode and without it.
%  The same raw, epochs and evoked files byte for byte, and the same
%  warnings and errors, from a child Octave with the module and one with
%  qel_core alone (write_encode_child); then qel_encode's refusals of
%  odd arguments, each a qel_core: error naming the argument.
  if exist ('qel_encode', 'file') ~= 3
    e2e_skip ('test_write_encode', 'all checks: the module qel_encode is not on the path');
    return;
  end
  out = tempname ();
  mkdir (out);
  cleanup = onCleanup (@() confirm_rmdir (out));
  [with, lines_with] = run_child (out, 'with', true);
  [without, lines_without] = run_child (out, 'without', false);
  assert (isequal (lines_with, lines_without), 'test_write_encode: other messages without the module:\n%s\n--\n%s', ...
          strjoin (lines_with, sprintf ('\n')), strjoin (lines_without, sprintf ('\n')));
  for w = {'floatOverflow', 'badValue', 'precisionLost'}
    assert (any (~cellfun ('isempty', strfind (lines_with, w{1}))), 'test_write_encode: no %s message', w{1});
  end
  files = dir (fullfile (with, '*.fif'));
  assert (numel (files) >= 15, 'test_write_encode: only %d files written', numel (files));
  for k = 1:numel (files)
    a = e2e_read_bytes (fullfile (with, files(k).name));
    b = e2e_read_bytes (fullfile (without, files(k).name));
    assert (isequal (a, b), 'test_write_encode: %s has other bytes without the module', files(k).name);
  end
  refusals ();
  fprintf ('test_write_encode: %d files the same with and without qel_encode\n', numel (files));
end

function [d, lines] = run_child (out, name, module)
  [src, bld] = e2e_dirs ();
  d = fullfile (out, name);
  mkdir (d);
  mods = fullfile (bld, 'octave');
  if ~module
    mods = fullfile (out, 'core_only');
    mkdir (mods);
    copyfile (fullfile (bld, 'octave', 'qel_core.mex'), mods);
    copyfile (fullfile (bld, 'octave', 'qel_core.m'), mods);
  end
  octave = fullfile (OCTAVE_HOME (), 'bin', 'octave-cli');
  if ~exist (octave, 'file')
    octave = 'octave-cli';
  end
  result = fullfile (out, [name, '.txt']);
  cmd = sprintf (['"%s" --no-gui --norc --no-history --quiet --no-window-system --path "%s" --path "%s" ', ...
                  '--path "%s" --eval "write_encode_child (''%s'', ''%s''); exit (exist (''qel_encode'', ''file'') == 3)" ', ...
                  '2>&1 < /dev/null'], octave, mods, fullfile (src, 'matlab'), fileparts (mfilename ('fullpath')), ...
                 d, result);
  [status, text] = system (cmd);
  assert (status == module, 'test_write_encode: the child %s the module exited with %d:\n%s', name, status, text);
  lines = regexp (fileread (result), '[^\n]+', 'match');
  assert (strcmp (lines{end}, 'done'), 'test_write_encode: the child %s the module stopped:\n%s', name, text);
end

function refusals ()
  X = ones (3, 4);
  good = {2, X, 1:3, 1, 4, ones(1, 3), [1, 0, 0]};
  cases = {
    'few arguments',  {2, X},                                        {'usage'}
    'code 3',         set_arg(good, 1, 3),                           {'code', '3'}
    'X int16',        set_arg(good, 2, int16 (X)),                   {'X', 'single'}
    'X complex',      set_arg(good, 2, X * 1i),                      {'X'}
    'row 0',          set_arg(good, 3, [1, 0, 2]),                   {'rows(2)', '0'}
    'row 4 of 3',     set_arg(good, 3, [1, 4, 2]),                   {'rows(2)', '4'}
    'row 1.5',        set_arg(good, 3, 1.5),                         {'rows(1)', '1.5'}
    'c0 0',           set_arg(good, 4, 0),                           {'c0', '0'}
    'c1 past X',      set_arg(good, 5, 5),                           {'c1', '5'}
    'c1 before c0',   set_arg(set_arg(good, 4, 3), 5, 1),            {'c1', '1'}
    'f short',        set_arg(good, 6, [1, 1]),                      {'f', '3', '2'}
    'f single',       set_arg(good, 6, single ([1, 1, 1])),          {'f'}
    'how type 5',     set_arg(good, 7, [5, 0, 0]),                   {'how', '5'}
    'how of 2',       set_arg(good, 7, [1, 0]),                      {'how', '3'}
    'tags, 7 args',   set_arg(good, 1, 3),                           {'usage', 'ends'}
    'ends falling',   [set_arg(good, 1, 3), {[3, 2, 4], [1, 4]}],   {'ends(2)', '2'}
    'ends short of c1', [set_arg(good, 1, 3), {[1, 3], [1, 4]}],    {'ends', 'c1'}
    'head of 1',      [set_arg(good, 1, 3), {[2, 4], 1}],           {'head', '2'}
    'head 2^31',      [set_arg(good, 1, 3), {[2, 4], [2 ^ 31, 4]}], {'head', 'int32'}
  };
  for k = 1:size (cases, 1)
    args = cases{k, 2};
    e2e_expect_failure ('qel_core:badArgument', @() qel_encode (args{:}), ['qel_encode ', cases{k, 1}], ...
                        [{'qel_encode'}, cases{k, 3}]);
  end
  % Tags: each buffer's header, then its samples (int16: a header value
  % as its high and low word).
  w = qel_encode (3, X, [1, 3], 2, 4, [1, 1], [4, 0, 0], [2, 4], [300, 2]);
  assert (isequal (w, uint16 ([0; 300; 0; 2; 0; 4; 0; 0; 1; 1; 0; 300; 0; 2; 0; 8; 0; 0; 1; 1; 1; 1])));
  % The empty span and a row taken twice are fine.
  assert (isempty (qel_encode (2, X, [1, 1], 3, 2, [1, 1], [1, 0, 1])));
  assert (isequal (qel_encode (2, X, [2, 2], 1, 1, [1, 1], [4, 0, 0]), uint16 ([1; 1])));
  assert (isequal (qel_encode (2, -X, 2, 1, 2, 2, [2, 0, 1]), uint32 ([hex2dec('BFE00000'); 0; hex2dec('BFE00000'); 0])));
end

function a = set_arg (a, k, v)
  a{k} = v;
end

function confirm_rmdir (d)
  if exist (d, 'dir')
    confirm_recursive_rmdir (false, 'local');
    rmdir (d, 's');
  end
end
