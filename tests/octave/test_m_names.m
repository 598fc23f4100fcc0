function test_m_names ()
%TEST_M_NAMES  Every private file has a family, a line in private/Contents.m
%  under that family, and calls no public function (the module qel_core
%  aside).  The checker is first shown to catch each fault on a made-up
%  tree.
  fake.files = {'qel_src_open', 'qel_nofamily', 'qel_tag_unlisted', 'qel_epo_calls', 'qel_info_elsewhere'};
  fake.code = {'x = qel_core (1);', 'x = 1;', 'x = 1;', ...
               'ep = qel_read_epochs (F);  % qel_read_raw in a comment is fine', 'y = ''qel_read_raw'';'};
  fake.contents = sprintf (['%% src: the byte source\n%%   qel_src_open  - open\n%%   qel_nofamily  - x\n', ...
                            '%%   qel_gone      - a file that is not there\n%%   qel_info_elsewhere - x\n', ...
                            '%% epo: epochs\n%%   qel_epo_calls - x\n%% tag: tags\n%% info: the info\n']);
  fake.public = {'qel_read_epochs', 'qel_read_raw'};
  got = name_faults (fake);
  want = {'qel_nofamily: no family', 'qel_tag_unlisted: no line', 'qel_gone: no file', ...
          'qel_info_elsewhere: under src', 'qel_epo_calls: calls qel_read_epochs'};
  for j = 1:numel (want)
    assert (any (strncmp (got, want{j}, numel (want{j}))), 'the checker misses "%s"; it found:\n%s', ...
            want{j}, strjoin (got, '\n'));
  end
  assert (numel (got) == numel (want), 'the checker flags more than the made-up faults:\n%s', strjoin (got, '\n'));

  root = fullfile (e2e_dirs (), 'matlab');
  priv = dir (fullfile (root, 'private', 'qel_*.m'));
  pub = dir (fullfile (root, '*.m'));
  tree.files = regexprep ({priv.name}, '\.m$', '');
  tree.code = cellfun (@(n) fileread (fullfile (root, 'private', n)), {priv.name}, 'UniformOutput', false);
  tree.contents = fileread (fullfile (root, 'private', 'Contents.m'));
  tree.public = setdiff (regexprep ({pub.name}, '\.m$', ''), {'qel_core', 'Contents'});   % the module's help
  assert (numel (tree.files) >= 50 && numel (tree.public) >= 10, 'found only %d private and %d public files', ...
          numel (tree.files), numel (tree.public));
  faults = name_faults (tree);
  if ~isempty (faults)
    error ('test_m_names:faults', 'private files out of the name rule:\n%s', strjoin (faults, '\n'));
  end
  fprintf ('test_m_names: %d private files named by family, listed, calling no public function\n', ...
           numel (tree.files));
end

function faults = name_faults (t)
  % The families are the headings of Contents.m ('% family: ...'); each
  % file's line lies under one.
  faults = {};
  lines = regexp (t.contents, '\r?\n', 'split');
  family = '';
  families = {};
  listed = {};
  under = {};
  for k = 1:numel (lines)
    h = regexp (lines{k}, '^% ([a-z]+): ', 'tokens', 'once');
    if ~isempty (h)
      family = h{1};
      families{end + 1} = family;
      continue;
    end
    f = regexp (lines{k}, '^%\s+(qel_[a-z0-9_]+)\s+-', 'tokens', 'once');
    if ~isempty (f)
      listed{end + 1} = f{1};
      under{end + 1} = family;
    end
  end
  for k = 1:numel (t.files)
    name = t.files{k};
    fam = regexp (name, '^qel_([a-z]+)_', 'tokens', 'once');
    if isempty (fam) || ~any (strcmp (families, fam{1}))
      faults{end + 1} = sprintf ('%s: no family of the rule', name);
    end
    at = find (strcmp (listed, name));
    if isempty (at)
      faults{end + 1} = sprintf ('%s: no line in Contents.m', name);
    elseif ~isempty (fam) && any (strcmp (families, fam{1})) && ~strcmp (under{at(1)}, fam{1})
      faults{end + 1} = sprintf ('%s: under %s in Contents.m', name, under{at(1)});
    end
    code = code_of (t.code{k});
    for p = 1:numel (t.public)
      if ~isempty (regexp (code, ['(?<![A-Za-z0-9_])', t.public{p}, '(?![A-Za-z0-9_])'], 'once'))
        faults{end + 1} = sprintf ('%s: calls %s', name, t.public{p});
      end
    end
  end
  for k = find (~ismember (listed, t.files))
    faults{end + 1} = sprintf ('%s: no file, but a line in Contents.m', listed{k});
  end
end

function code = code_of (text)
  % The text without comments and single-quoted strings (a quote after a
  % name, a number or a closing bracket is a transpose).
  lines = regexp (text, '\r?\n', 'split');
  for k = 1:numel (lines)
    s = regexprep (lines{k}, '(?<![A-Za-z0-9_)\]}.''])''([^'']|'''')*''', ' ');
    cut = find (s == '%', 1);
    if ~isempty (cut)
      s = s(1:cut - 1);
    end
    lines{k} = s;
  end
  code = strjoin (lines, char (10));
end
