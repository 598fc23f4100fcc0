function test_pkg_install ()
% Builds the Octave package with `make octave-pkg`, installs it into a
% temporary prefix (with temporary package lists, so the user's own are not
% touched), loads it, and decodes examples/data/sample_raw.fif through it.
  src = getenv ('QEL_SOURCE_DIR');
  bld = getenv ('QEL_BUILD_DIR');
  assert (~isempty (src) && ~isempty (bld), 'QEL_SOURCE_DIR and QEL_BUILD_DIR must be set');

  % A make that runs these tests passes its flags down through the
  % environment; the package is built by a make of its own.
  cmd = sprintf ('env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make --no-print-directory -C "%s" octave-pkg BUILD="%s" 2>&1', ...
                 src, bld);
  [status, out] = system (cmd);
  if status ~= 0
    error ('make octave-pkg failed:\n%s', out);
  end
  tarballs = dir (fullfile (bld, 'qel_core-*.tar.gz'));
  assert (numel (tarballs) == 1, 'expected one qel_core-*.tar.gz in %s', bld);
  tarball = fullfile (bld, tarballs(1).name);
  version = regexp (tarballs(1).name, '^qel_core-(.*)\.tar\.gz$', 'tokens', 'once'){1};

  % Temporary prefix and package lists, restored when the test ends.
  tmp = tempname ();
  mkdir (tmp);
  [old_prefix, old_archprefix] = pkg ('prefix');
  old_local = pkg ('local_list');
  old_global = pkg ('global_list');
  old_path = path ();
  cleanup = onCleanup (@() restore (tmp, old_prefix, old_archprefix, old_local, old_global, old_path));
  pkg ('prefix', fullfile (tmp, 'share'), fullfile (tmp, 'lib'));
  pkg ('local_list', fullfile (tmp, 'octave_packages'));
  pkg ('global_list', fullfile (tmp, 'global_packages'));

  pkg ('install', '-local', '-nodeps', tarball);
  pkg ('load', 'qel_core');

  % Every function of matlab/ comes from the package, each listed in its
  % INDEX; every private one is in its private/ folder.
  list = pkg ('list', 'qel_core');
  assert (numel (list) == 1 && strcmp (list{1}.version, version), 'pkg list: qel_core %s', version);
  pkgdir = list{1}.dir;
  names = setdiff (m_names (fullfile (src, 'matlab')), {'Contents'});  % a help listing, not a function
  assert (any (strcmp (names, 'qel_core')) && any (strcmp (names, 'fiff_tag_positions')), ...
          'matlab/ lists %s', strjoin (names, ' '));
  indexed = index_names (fullfile (pkgdir, 'packinfo', 'INDEX'));
  for k = 1:numel (names)
    w = which (names{k});
    assert (strncmp (w, tmp, numel (tmp)), '%s comes from "%s", not the package', names{k}, w);
    assert (any (strcmp (indexed, names{k})), 'INDEX does not list %s', names{k});
  end
  assert (numel (indexed) == numel (names), 'INDEX lists %s; matlab/ holds %s', ...
          strjoin (indexed, ' '), strjoin (names, ' '));
  private = m_names (fullfile (src, 'matlab', 'private'));
  for k = 1:numel (private)
    assert (exist (fullfile (pkgdir, 'private', [private{k}, '.m']), 'file') == 2, ...
            'private/%s.m is not in the package', private{k});
  end
  [~, ~, ext] = fileparts (which ('qel_core'));
  assert (strcmp (ext, '.mex'), 'qel_core resolves to %s, not the module', which ('qel_core'));
  % The readers' second module is installed beside it (else they take their slower road).
  w = which ('qel_oct_read');
  assert (exist ('qel_oct_read', 'file') == 3 && strncmp (w, tmp, numel (tmp)), ...
          'qel_oct_read comes from "%s", not the package', w);
  helptext = help ('qel_core');
  for id = {'badArgument', 'badValue', 'outOfRange', 'badWeights', 'outOfMemory', 'truncated', 'tagListFull'}
    assert (~isempty (strfind (helptext, ['qel_core:', id{1}])), 'help qel_core lacks qel_core:%s', id{1});
  end

  % DESCRIPTION and COPYING as packaged.
  desc = fileread (fullfile (pkgdir, 'packinfo', 'DESCRIPTION'));
  assert (~isempty (regexp (desc, '(^|\n)License: BSD-3-Clause', 'once')), 'DESCRIPTION License');
  assert (~isempty (regexp (desc, ['(^|\n)Version: ', regexptranslate('escape', version)], 'once')), ...
          'DESCRIPTION Version');
  copying = fileread (fullfile (pkgdir, 'packinfo', 'COPYING'));
  license = fileread (fullfile (src, 'LICENSE'));
  assert (strcmp (copying, license), 'COPYING differs from LICENSE');

  % The installed module decodes the sample file.
  fid = fopen (fullfile (src, 'examples', 'data', 'sample_raw.fif'), 'r');
  assert (fid >= 0, 'cannot open examples/data/sample_raw.fif');
  B = fread (fid, Inf, '*uint8')';
  fclose (fid);
  ok = qel_core (1, B);
  assert (isa (ok, 'int32') && ok == 1, 'qel_core(1, B)');
  [kind, ~, tsize] = qel_core (7, B, numel (B));
  assert (isa (kind, 'int32') && isequal (size (kind), [1, 10000]), 'qel_core(7) result shape');
  pos = fiff_tag_positions (tsize, kind);
  n = numel (pos);
  assert (n > 100 && kind(1) == 100 && tsize(1) == 20, 'tag list of the sample file');
  assert (pos(end) + 16 + double (tsize(n)) == numel (B), 'the tags cover the whole file');
  assert (all (kind(n + 1:end) == 0), 'entries after the last tag are 0');
  [~, ~, chkind, ~, ~, ~, ~, name] = qel_core (8, B, pos(kind(1:n) == 203));
  assert (numel (chkind) == 41 && strcmp (char (name(:, 1)'), 'MEG 0112'), 'channel records');

  % The packaged fiff_tag_positions: how it counts the listed tags.
  z = zeros (1, 6);
  cases = {
    % size row             second argument        positions
    [20 4 0 8 0 0],        {},                    [0 36 56 72];        % size alone: last nonzero size
    [20 4 0 8 0 0],        {[100 101 108 3 7 0]}, [0 36 56 72 96];     % kind: a last tag of size 0
    [20 4 0 8 0 0],        {6},                   [0 36 56 72 96 112]; % an explicit count
    [20 4 0 8 0 0],        {0},                   zeros(1, 0);
    z,                     {z},                   zeros(1, 0);          % an empty list
    int32([2e9 2e9 1 0]),  {},                    [0 2000000016 4000000032]};  % no int32 wrap
  for k = 1:rows (cases)
    got = fiff_tag_positions (cases{k, 1}, cases{k, 2}{:});
    assert (isa (got, 'double') && isequal (got, cases{k, 3}), 'fiff_tag_positions case %d: %s', ...
            k, mat2str (got));
  end
  bad = {{}, 'qel_core:badArgument'; {{1}}, 'qel_core:badArgument'; ...
         {[1 2 3], [1 2]}, 'qel_core:badArgument'; {[1 2 3], 4}, 'qel_core:badValue'; ...
         {[1 2 3], 1.5}, 'qel_core:badValue'};
  for k = 1:rows (bad)
    try
      fiff_tag_positions (bad{k, 1}{:});
      error ('fiff_tag_positions bad case %d did not fail', k);
    catch err
      assert (strcmp (err.identifier, bad{k, 2}), 'bad case %d: %s (%s)', k, err.identifier, err.message);
    end
  end
end

function names = m_names (folder)
  % Function names of the .m files in folder, none if it does not exist.
  files = dir (fullfile (folder, '*.m'));
  names = cell (1, numel (files));
  for k = 1:numel (files)
    [~, names{k}] = fileparts (files(k).name);
  end
end

function names = index_names (file)
  % Function names of an INDEX: the words of its indented lines.
  text = fileread (file);
  lines = regexp (text, '[^\n]*', 'match');
  names = {};
  for k = 1:numel (lines)
    if ~isempty (lines{k}) && isspace (lines{k}(1))
      names = [names, strsplit(strtrim (lines{k}))]; %#ok<AGROW>
    end
  end
end

function restore (tmp, old_prefix, old_archprefix, old_local, old_global, old_path)
  path (old_path);
  pkg ('prefix', old_prefix, old_archprefix);
  % Setting a list that does not exist would create it: leave those alone.
  if exist (old_local, 'file')
    pkg ('local_list', old_local);
  end
  if exist (old_global, 'file')
    pkg ('global_list', old_global);
  end
  confirm_recursive_rmdir (false, 'local');
  if exist (tmp, 'dir')
    rmdir (tmp, 's');
  end
end
