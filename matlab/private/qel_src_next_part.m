function next = qel_src_next_part (src, T, seen)
%QEL_SRC_NEXT_PART  The file of the next part of a split set, checked, or ''.
%
%   next = qel_src_next_part (src, T, seen): the next part that src (T its
%   tags) names in its reference blocks, read as MNE-Python reads them.  It
%   must exist and must not be one of the names in the cell seen, the parts
%   read so far: a part that names itself or an earlier one would be read
%   forever.  The name is stored as Latin-1 (as MNE-Python writes it).
%   A source given as bytes names a part that is not read
%   (qel_core:splitNotFollowed warning): next is '' then.
  next = next_file (src, T);
  if isempty (next)
    return;
  end
  if ~exist (next, 'file')
    error ('qel_core:missingSplit', '%s goes on in %s, which does not exist', src.name, qel_err_text (next));
  end
  if any (strcmp (next, seen))
    error ('qel_core:badFile', '%s goes on in %s, a part already read', src.name, qel_err_text (next));
  end
end

function next = next_file (src, T)
  % Follows the reference blocks as MNE-Python does: the first block whose
  % role is "next file" gives the file name, or, without a name,
  % the part number, from which the name is made as MNE-Python makes it
  % (run_raw.fif, run_raw-1.fif, run_raw-2.fif, ...).  The next part must
  % lie in the same folder: a name with a folder in it is refused.
  C = qel_tag_codes ();
  V = qel_src_span (src);
  next = '';
  raw = '';
  for b = qel_tag_find_blocks (T, C.FIFFB_REF, 0)
    next = '';
    raw = '';
    for i = qel_tag_dir (T, b)
      k = T.kind(i);
      if k == C.FIFF_REF_ROLE
        role = qel_tag_read (V, T, i, 'count');
        if role ~= C.FIFFV_ROLE_NEXT_FILE
          next = '';
          break;
        end
      elseif k == C.FIFF_REF_FILE_NAME
        name = char (qel_tag_until_nul (qel_tag_read (V, T, i, 'bytes')));
        if isempty (name) || any (name == '/' | name == '\') || strcmp (name, '..') || strcmp (name, '.')
          error ('qel_core:badFile', '%s names its next part "%s", which is not a plain file name', ...
                 src.name, qel_err_text (name));
        end
        % MNE-Python stores the name as Latin-1: as the host's text here.
        raw = name;
        next = native2unicode (uint8 (double (name)), 'ISO-8859-1');
      elseif k == C.FIFF_REF_FILE_NUM && isempty (next)
        num = qel_tag_read (V, T, i, 'count');
        next = numbered_name (src.name, num);
      end
    end
    if ~isempty (next)
      break;
    end
  end
  if ~isempty (next) && ~isempty (src.bytes)
    qel_err_warn ('qel_core:splitNotFollowed', ...
             'the recording goes on in %s; pass the file name to read every part', qel_err_text (next));
    next = '';
    return;
  end
  if ~isempty (next)
    latin1 = fullfile (fileparts (src.name), next);
    if ~exist (latin1, 'file') && ~isempty (raw) && is_utf8 (raw) ...
       && exist (fullfile (fileparts (src.name), raw), 'file')
      latin1 = fullfile (fileparts (src.name), raw);   % as our writers wrote names before
    end
    next = latin1;
  end
end

function yes = is_utf8 (s)
  % Octave holds text as UTF-8 bytes; MATLAB holds characters.
  yes = false;
  if exist ('OCTAVE_VERSION', 'builtin')
    try
      regexprep (s, 'x', 'x');                % refuses what is not UTF-8
      yes = true;
    catch
    end
  end
end

function name = numbered_name (path, num)
  [~, f, e] = fileparts (path);
  base = [f, e];
  dot = find (base == '.', 1);
  if isempty (dot)
    dot = numel (base) + 1;
  end
  dash = find (base == '-', 1, 'last');
  if ~isempty (dash) && dash < dot
    digits = base(dash + 1:dot - 1);
    if isempty (digits) || ~all (digits >= '0' & digits <= '9')
      dash = [];
    end
  else
    dash = [];
  end
  if isempty (dash)
    name = sprintf ('%s-%d.%s', base(1:dot - 1), num, base(dot + 1:end));
  else
    name = sprintf ('%s-%d.%s', base(1:dash - 1), num, base(dot + 1:end));
  end
end
