function qel_out_place (Ws, overwrite)
%QEL_OUT_PLACE  Put sealed temporaries in place, all of them or none.
%
%   qel_out_place (Ws, overwrite): Ws a cell of W (qel_out_open, then
%   qel_out_seal), each W.tmp renamed to W.place in one loop, after all
%   were written.  Without overwrite a name is taken only when no file has
%   it at that moment: in Octave the temporary is hard-linked to the name
%   (which fails when the name exists) and then removed; where hard links
%   cannot be made (MATLAB has no link function; some file systems have
%   none) the name is checked and the file renamed, which a second writer
%   can race.  With overwrite a file there is kept aside (linked, else
%   renamed) until every part is in place, and its permission bits are
%   given to the new file where the host allows.  If any part cannot be
%   put in place, the parts already placed are taken back and what was
%   there is put back: qel_core:fileExists or qel_core:writeFailed.
  n = numel (Ws);
  aside = repmat (struct ('name', '', 'linked', false), 1, n);
  done = 0;
  try
    for k = 1:n
      W = Ws{k};
      if exist (W.place, 'dir')
        error ('qel_core:fileOpen', 'cannot write %s: it is a folder', W.target);
      end
      if ~overwrite
        take (W.tmp, W.place, W.target);
      elseif exist (W.place, 'file')
        aside(k) = put_aside (W);
        keep_mode (aside(k).name, W.tmp);
        move (W.tmp, W.place, W.target);
      else
        move (W.tmp, W.place, W.target);
      end
      done = k;
    end
  catch err
    for k = done + 1:-1:1
      if k > n
        continue;
      end
      undo (Ws{k}, aside(k), k <= done);
    end
    rethrow (err);
  end
  for k = 1:n
    if ~isempty (aside(k).name) && exist (aside(k).name, 'file')
      delete (aside(k).name);
    end
  end
end

function A = put_aside (W)
  A.name = [W.tmp(1:end - 9), '.qel-old'];
  A.linked = false;
  if exist ('OCTAVE_VERSION', 'builtin')
    A.linked = link (W.place, A.name) == 0;  % the old file stays at its name
  end
  if ~A.linked
    move (W.place, A.name, W.target);
  end
end

function undo (W, A, placed)
  % Part placed: remove the new file, put the old one back.  Part that
  % failed: only a file put aside (renamed) goes back.
  try
    if ~isempty (A.name) && exist (A.name, 'file')
      if placed || ~A.linked
        move (A.name, W.place, W.target);
      else
        delete (A.name);
      end
    elseif placed && exist (W.place, 'file')
      delete (W.place);
    end
  catch
  end
end

function take (tmp, place, target)
  % The name only if it is free now.
  if exist ('OCTAVE_VERSION', 'builtin')
    if link (tmp, place) == 0
      delete (tmp);
      return;
    end
  end
  if exist (place, 'file')
    error ('qel_core:fileExists', '%s exists (it was made while this file was written); pass ''overwrite'', true to replace it', ...
           target);
  end
  move (tmp, place, target);                 % no hard links here: checked, then renamed
end

function move (from, to, target)
  if exist ('OCTAVE_VERSION', 'builtin')
    [err, msg] = rename (from, to);          % no shell: any name is safe
    ok = err == 0;
  else
    [ok, msg] = movefile (from, to, 'f');
  end
  if ~ok
    error ('qel_core:writeFailed', 'cannot rename the written file to %s: %s', target, msg);
  end
end

function keep_mode (old, new)
  % The old file's permission bits on the new one (best effort).
  try
    if exist ('OCTAVE_VERSION', 'builtin')
      [s, err] = stat (old);
      [t, err_new] = stat (new);
      if err == 0 && err_new == 0 && bitand (s.mode, 4095) == bitand (t.mode, 4095)
        return;                              % the same mode already: no shell to start
      end
      if err == 0 && isunix ()
        q = @(p) ['''', strrep(p, '''', '''\'''''), ''''];
        system (sprintf ('chmod %o -- %s 2>/dev/null', bitand (s.mode, 4095), q (new)));
      end
    else
      [ok, a] = fileattrib (old);
      if ok && isunix ()
        who = {'User', 'u'; 'Group', 'g'; 'Other', 'o'};
        what = {'Read', 'r'; 'Write', 'w'; 'Execute', 'x'};
        for i = 1:3
          for j = 1:3
            sign = '-';
            if isequal (a.([who{i, 1}, what{j, 1}]), 1)
              sign = '+';
            end
            fileattrib (new, [sign, what{j, 2}], who{i, 2});
          end
        end
      end
    end
  catch
  end
end
