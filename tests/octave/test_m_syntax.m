function test_m_syntax ()
%TEST_M_SYNTAX  The .m files of matlab/ and examples/ use only syntax that
%  MATLAB and Octave both accept: no # comments, !, !=, ++, +=, -=, *=,
%  /=, printf, end* keywords other than end, double-quoted strings or
%  unwind_protect.  The scanner is first shown to catch each of these.
  bad = {'x = 1; # note', 'if !x', 'if x != 1', 'x++;', 'x += 1;', 'x -= 2;', 'x *= 2;', ...
         'x /= 2;', 'printf (''%d'', 1);', 'endfunction', 'endif', 'end_try_catch', ...
         'unwind_protect', 's = "text";', 'endwhile', 'endfor', 'endswitch'};
  for j = 1:numel (bad)
    assert (~isempty (m_syntax_faults (bad{j})), 'the scanner misses: %s', bad{j});
  end
  good = {'x = a'';  % a # comment, printf, != and "quotes" here are fine', ...
          's = ''it''''s # not a comment, "nor" this != that'';', 'fprintf (''%d\n'', x ~= 1);', ...
          'y = x.'' * [a'', b''];', 'sprintf (''endif'');', 'if ~x, end'};
  for j = 1:numel (good)
    assert (isempty (m_syntax_faults (good{j})), 'the scanner flags a good line: %s', good{j});
  end

  root = getenv ('QEL_SOURCE_DIR');
  if isempty (root)
    root = fileparts (fileparts (fileparts (mfilename ('fullpath'))));
  end
  files = [list_m(fullfile (root, 'matlab')), list_m(fullfile (root, 'matlab', 'private')), ...
           list_m(fullfile (root, 'examples'))];
  assert (numel (files) >= 10, 'found only %d .m files under %s', numel (files), root);
  faults = {};
  for f = 1:numel (files)
    lines = regexp (fileread (files{f}), '\r?\n', 'split');
    for n = 1:numel (lines)
      what = m_syntax_faults (lines{n});
      if ~isempty (what)
        faults{end + 1} = sprintf ('%s:%d: %s: %s', files{f}, n, what, strtrim (lines{n})); %#ok<AGROW>
      end
    end
  end
  if ~isempty (faults)
    error ('test_m_syntax:faults', 'syntax only one host accepts:\n%s', strjoin (faults, '\n'));
  end
  fprintf ('test_m_syntax: %d files use only syntax both hosts accept\n', numel (files));
end

function files = list_m (d)
  l = dir (fullfile (d, '*.m'));
  files = cellfun (@(n) fullfile (d, n), {l.name}, 'UniformOutput', false);
end

function what = m_syntax_faults (line)
  % The code of the line without comments and single-quoted strings; a
  % double quote outside a string is a fault of its own.
  what = '';
  code = blanks (0);
  instr = false;
  prev = ' ';
  k = 1;
  while k <= numel (line)
    c = line(k);
    if instr
      if c == ''''
        if k < numel (line) && line(k + 1) == ''''
          k = k + 1;
        else
          instr = false;
          prev = '''';
        end
      end
    elseif c == '%'
      break;
    elseif c == ''''
      if isletter (prev) || any (prev == '0123456789_)]}.''')
        code(end + 1) = c;
        prev = c;
      else
        instr = true;
        code(end + 1) = ' ';
      end
    elseif c == '"'
      what = 'double-quoted string';
      return;
    else
      code(end + 1) = c;
      if c ~= ' '
        prev = c;
      end
    end
    k = k + 1;
  end
  checks = {'#', '# comment'; '!', '!'; '\+\+', '++'; '[-+*/]=', 'an op= assignment'; ...
            '(?<![A-Za-z_0-9])printf\s*\(', 'printf'; ...
            '(?<![A-Za-z_0-9])(endfunction|endif|endfor|endwhile|endswitch|end_try_catch|end_unwind_protect|unwind_protect)(?![A-Za-z_0-9])', ...
            'an Octave-only keyword'};
  for j = 1:size (checks, 1)
    if ~isempty (regexp (code, checks{j, 1}, 'once'))
      what = checks{j, 2};
      return;
    end
  end
end
