function test_tag_walk_roads ()
%TEST_TAG_WALK_ROADS  The tag walk through the module qel_oct_read and
%  without it: files whose tag chain jumps, loops, points into a tag or
%  past the end, whose sizes are negative or too large, cut inside a
%  header or a tag's data, and with a stored directory whose entries
%  disagree with their tags, each walked by qel_tags by name and by bytes
%  here and in a process without qel_oct_read (tag_walk_child): the same
%  tags, errors and warnings on every road.
  if exist ('qel_oct_read', 'file') ~= 3
    e2e_skip ('test_tag_walk_roads', 'all checks: the module qel_oct_read is not on the path');
    return;
  end
  tmp = tempname ();
  mkdir (tmp);
  cleanup = onCleanup (@() confirm_recursive_rmdir_off (tmp));
  indir = fullfile (tmp, 'in');
  mkdir (indir);
  d = e2e_reader_fixture_dir ();
  names = {};
  % raw_short: data buffers walked in windows; raw_big: stepped over by
  % their headers (over 64 KB each)
  for base = {'raw_short.fif', 'raw_big.fif'}
    B = e2e_read_bytes (fullfile (d, base{1}));
    cases = damaged (B);
    for c = 1:size (cases, 1)
      name = sprintf ('%s_%02d.fif', base{1}(1:end - 4), c);
      write_file (fullfile (indir, name), cases{c, 2});
      names{end + 1} = sprintf ('%s: %s', base{1}, cases{c, 1}); %#ok<AGROW>
    end
  end

  here = fullfile (tmp, 'with.bin');
  tag_walk_child (indir, here);
  there = run_child (tmp, indir);
  a = load (here);
  b = load (there);
  assert (isequal (size (a.res), size (b.res), [numel(names), 4]), 'test_tag_walk_roads: results missing');
  roads = {'by name', 'its warning by name', 'by bytes', 'its warning by bytes'};
  for k = 1:numel (names)
    for c = 1:4
      assert (isequaln (a.res{k, c}, b.res{k, c}), 'test_tag_walk_roads: %s, %s: the roads differ:\n%s\n--\n%s', ...
              names{k}, roads{c}, disp_of (a.res{k, c}), disp_of (b.res{k, c}));
    end
    % by name and by bytes alike too
    assert (isequaln (a.res{k, 1}, a.res{k, 3}), 'test_tag_walk_roads: %s: by name and by bytes differ', names{k});
  end
  errs = sum (cellfun (@iscell, a.res(:, 1)));
  warns = sum (cellfun (@(w) ~isempty (w{1}), a.res(:, 2)));
  assert (errs > 0 && warns > 0, 'test_tag_walk_roads: %d errors and %d warnings: the damage is not seen', errs, warns);
  fprintf ('test_tag_walk_roads: %d files alike with and without qel_oct_read (%d errors, %d warnings)\n', ...
           numel (names), errs, warns);
  refusals (fullfile (indir, 'raw_short_01.fif'));
end

function refusals (F)
  % The module's two commands refuse what the walk never sends them.
  B = e2e_read_bytes (F);
  n = numel (B);
  cases = {
    'walk, no length',              {'walk', F},                      {'usage'}
    'walk, double bytes',           {'walk', double(B), n},           {'usage'}
    'walk, length past the bytes',  {'walk', B(1:100), 101},          {'len', 'bytes'}
    'walk, negative length',        {'walk', B, -1},                  {'len'}
    'headers, a header past the end', {'headers', F, [0, n - 15], n}, {'byte', sprintf('%d', n - 15)}
    'headers, a negative position', {'headers', F, -16, n},           {'pos'}
    'headers, a fraction',          {'headers', F, 1.5, n},           {'pos'}
  };
  for k = 1:size (cases, 1)
    e2e_expect_failure ('qel_core:badArgument', @() qel_oct_read (cases{k, 2}{:}), ['qel_oct_read ', cases{k, 1}], ...
                        [{'qel_oct_read'}, cases{k, 3}]);
  end
  % A file that does not open is fileOpen (the walk then takes its own road).
  e2e_expect_failure ('qel_core:fileOpen', @() qel_oct_read ('walk', [F, '.none'], n), 'qel_oct_read walk, no file');
end

function cases = damaged (B)
  T = qel_tags (B);
  len = numel (B);
  n = numel (T.pos);
  j = 8;                                      % a tag of the measurement info
  buf = find (T.kind == 300, 2);              % the first two data buffers
  last = n;
  % a directory of every tag at the end, given by the directory pointer
  E = [T.kind, -1; T.type, -1; T.size, -1; T.pos, -1];
  D = [B, e2e_tag(102, 32, e2e_be (int32 (E(:)')))];
  D(T.pos(2) + 16 + (1:4)) = e2e_be (int32 (len));
  entry = @(i) len + 16 + 16 * (i - 1);
  cases = {
    'as written',                           B
    'next skips a tag',                     set_field(B, T.pos(j) + 12, T.pos(j + 2))
    'next is the tag right after',          set_field(B, T.pos(j) + 12, T.pos(j + 1))
    'next back to a tag taken',             set_field(B, T.pos(j + 3) + 12, T.pos(j))
    'next inside a tag taken',              set_field(B, T.pos(j + 3) + 12, T.pos(j) + 6)
    'next inside a tag ahead',              set_field(B, T.pos(j) + 12, T.pos(j + 2) + 6)
    'next past the end',                    set_field(B, T.pos(j) + 12, len + 8)
    'next ends the chain early',            set_field(B, T.pos(j) + 12, -1)
    'a jump, then back into its gap',       set_field(set_field(B, T.pos(j) + 12, T.pos(j + 2)), T.pos(last) + 12, T.pos(j + 1))
    'the last tag back to the first run',   set_field(B, T.pos(last) + 12, T.pos(3))
    'negative size',                        set_field(B, T.pos(j) + 8, -3)
    'a data buffer past the end',           set_field(B, T.pos(buf(1)) + 8, len)
    'an info tag over 64 KB',               set_field(B, T.pos(j) + 8, 70000)
    'a block start of 2 bytes',             set_field(B, T.pos(3) + 8, 2)
    'cut inside a header',                  B(1:T.pos(buf(2)) + 7)
    'cut inside a data buffer',             B(1:T.pos(buf(2)) + 100)
    'cut after a whole tag',                B(1:T.pos(buf(2)))
    'a stored directory',                   D
    'a directory entry of another kind',    set_field(D, entry(j), T.kind(j) + 1)
    'a directory entry 4 bytes short',      set_field(D, entry(j) + 8, T.size(j) - 4)
    'a directory entry past the end',       set_field(D, entry(j) + 12, numel (D) + 16)
    'a directory entry out of order',       set_field(D, entry(j) + 12, T.pos(j + 1))
    'a directory, cut inside a buffer',     D(1:T.pos(buf(2)) + 100)
  };
end

function X = set_field (X, at, v)
  X(at + (1:4)) = e2e_be (int32 (v));
end

function out = run_child (tmp, indir)
  [src, bld] = e2e_dirs ();
  mods = fullfile (tmp, 'core_only');
  mkdir (mods);
  copyfile (fullfile (bld, 'octave', 'qel_core.mex'), mods);
  copyfile (fullfile (bld, 'octave', 'qel_core.m'), mods);
  octave = fullfile (OCTAVE_HOME (), 'bin', 'octave-cli');
  if ~exist (octave, 'file')
    octave = 'octave-cli';
  end
  out = fullfile (tmp, 'without.bin');
  cmd = sprintf (['"%s" --no-gui --norc --no-history --quiet --no-window-system --path "%s" --path "%s" ', ...
                  '--path "%s" --eval "tag_walk_child (''%s'', ''%s''); exit (2 * (exist (''qel_oct_read'', ''file'') == 3))" ', ...
                  '2>&1 < /dev/null'], octave, mods, fullfile (src, 'matlab'), fileparts (mfilename ('fullpath')), ...
                 indir, out);
  [status, text] = system (cmd);
  assert (status == 0 && exist (out, 'file') == 2, 'test_tag_walk_roads: the child exited with %d:\n%s', status, text);
end

function s = disp_of (v)
  s = evalc ('disp (v)');
end

function write_file (F, B)
  fid = fopen (F, 'w');
  fwrite (fid, B);
  fclose (fid);
end

function confirm_recursive_rmdir_off (d)
  confirm_recursive_rmdir (false);
  rmdir (d, 's');
end
