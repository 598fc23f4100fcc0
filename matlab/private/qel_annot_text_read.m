function A = qel_annot_text_read (F, form)
%QEL_ANNOT_TEXT_READ  The annotations of a text file (.txt or .csv), as mne.read_annotations reads them.
%
%   A = qel_annot_text_read (F, form): form 'txt' or 'csv'; A as
%   qel_read_annotations gives it, text as the file's bytes (UTF-8 as
%   Annotations.save writes it, or Latin-1).  txt: orig_time from a
%   leading '# orig_time : ' line (none when absent or not a time), then
%   lines of onset, duration, description and optionally the channels
%   (colon-joined, {COLON} a colon), cut at a #, blank ones skipped, the
%   description and channels trimmed.  csv: the columns onset (times),
%   duration, description and optionally ch_names, quoted as Python's csv
%   module quotes; orig_time is the first onset's time and the onsets are
%   the seconds from it (the nanoseconds over 1e9, as pandas gives
%   them).  Sorted by onset, then duration.  A line of another number of
%   fields, a value that is not a number or an onset that is not a time
%   is qel_core:badFile naming the line; onsets as numbers in a .csv file
%   are qel_core:unsupported.
  bytes = qel_src_file_bytes (F);
  text = char (bytes);
  name = qel_err_text (F);
  orig = [];
  if strcmp (form, 'txt')
    lines = split_at (text, 'lines');
    k = 1;
    while k <= numel (lines) && strncmp (lines{k}, '#', 1)
      if isempty (orig) && strncmp (lines{k}, '# orig_time :', 13)
        us = qel_annot_date_parse (lines{k}(14:end));
        if ~isnan (us)
          orig = us;
        end
      end
      k = k + 1;
    end
    for j = 1:numel (lines)
      h = find (lines{j} == '#', 1);
      if ~isempty (h)
        lines{j} = lines{j}(1:h - 1);
      end
    end
    keep = find (cellfun (@(t) any (~blank (t)), lines));
    rows = cellfun (@(t) split_at (t, ','), lines(keep), 'UniformOutput', false);
    nf = cellfun ('numel', rows);
    bad = find ((nf ~= 3 & nf ~= 4) | (nf ~= max ([nf(1:min (1, end)), 0])), 1);
    if ~isempty (bad)
      error ('qel_core:badFile', '%s: line %d has %d fields (3 or 4, as many on every line)', name, keep(bad), nf(bad));
    end
    rows = vertcat (rows{:});
    if isempty (rows)
      rows = cell (0, 3);
    end
    onset = numbers (rows(:, 1), keep, name);
    desc = trim (rows(:, 3));
    if size (rows, 2) == 4
      chn = trim (rows(:, 4));
    end
  else
    [rows, at] = csv_rows (text, name);
    if isempty (rows)
      error ('qel_core:badFile', '%s holds no header line', name);
    end
    head = rows{1};
    col = cellfun (@(c) find (strcmp (head, c), 1), {'onset', 'duration', 'description', 'ch_names'}, ...
                   'UniformOutput', false);
    if any (cellfun ('isempty', col(1:3)))
      error ('qel_core:badFile', '%s: the header ''%s'' lacks onset, duration or description', name, ...
             qel_err_text (strjoin (head, ',')));
    end
    rows = rows(2:end);
    at = at(2:end);
    nf = cellfun ('numel', rows);
    bad = find (nf ~= numel (head), 1);
    if ~isempty (bad)
      error ('qel_core:badFile', '%s: line %d has %d fields, the header %d', name, at(bad), nf(bad), numel (head));
    end
    rows = reshape (vertcat (rows{:}, cell (0, numel (head))), [], numel (head));
    us = cellfun (@qel_annot_date_parse, rows(:, col{1}));
    bad = find (isnan (us), 1);
    if ~isempty (bad)
      if ~isnan (numbers (rows(bad, col{1}), at(bad), name, true))
        error ('qel_core:unsupported', '%s: onsets as numbers (''%s'', line %d), which MNE-Python takes for nanoseconds; onsets in seconds go in a .txt file', ...
               name, qel_err_text (rows{bad, col{1}}), at(bad));
      end
      error ('qel_core:badFile', '%s: the onset ''%s'' on line %d is not a time', name, qel_err_text (rows{bad, col{1}}), at(bad));
    end
    if ~isempty (us)
      orig = us(1);
    end
    onset = reshape (((us - orig) * 1000) / 1e9, [], 1);
    keep = at;
    rows = rows(:, [col{1:3}, col{4:end}]);
    desc = rows(:, 3);
    desc(cellfun ('isempty', desc)) = {char(zeros (1, 0))};
    if size (rows, 2) == 4
      chn = rows(:, 4);
    end
  end
  dur = numbers (rows(:, 2), keep, name);
  n = numel (onset);
  ch = repmat ({cell(1, 0)}, 1, n);
  if size (rows, 2) == 4
    for j = find (~cellfun ('isempty', chn))'
      ch{j} = strrep (split_at (chn{j}, ':'), '{COLON}', ':');
    end
  end
  A = struct ('onset', reshape (onset, 1, []), 'duration', reshape (dur, 1, []), ...
              'description', {reshape(desc, 1, [])}, 'ch_names', {ch}, 'orig_time', []);
  if n == 0
    [A.onset, A.duration] = deal (zeros (1, 0));
    [A.description, A.ch_names] = deal (cell (1, 0));
  end
  if ~isempty (orig)
    secs = floor (orig / 1e6);
    A.orig_time = [secs, orig - secs * 1e6];
  end
  A = qel_annot_sort (A);
end

function v = numbers (tok, line, name, quiet)
  % As Python's float() takes them: spaces around, inf, infinity, nan
  % (quiet: NaN for one that is not, no error).
  tok = trim (tok);
  ok = false (size (tok));
  ascii = cellfun (@(t) all (t < 128), tok);
  ok(ascii) = ~cellfun ('isempty', regexpi (tok(ascii), '^[+-]?((\d+\.?\d*|\.\d+)(e[+-]?\d+)?|inf|infinity|nan)$', 'once'));
  bad = find (~ok, 1);
  if ~isempty (bad) && nargin > 3
    v = NaN;
    return;
  elseif ~isempty (bad)
    error ('qel_core:badFile', '%s: ''%s'' on line %d is not a number', name, qel_err_text (tok{bad}), line(bad));
  end
  v = str2double (tok);
  bare = regexprep (lower (tok), '^[+-]', '');
  named = strncmp (bare, 'inf', 3);
  v(named) = (1 - 2 * strncmp (tok(named), '-', 1)) * Inf;
  v(strcmp (bare, 'nan')) = NaN;
  v = reshape (v, [], 1);
end

function t = trim (t)
  % As Python's str.strip (the bytes may be no valid UTF-8: no regexp).
  for j = 1:numel (t)
    k = find (~blank (t{j}));
    if isempty (k)
      t{j} = char (zeros (1, 0));
    else
      t{j} = t{j}(k(1):k(end));
    end
  end
end

function b = blank (t)
  b = isspace (t) | (t >= 28 & t <= 31);
end

function p = split_at (t, sep)
  % The pieces of t between separators: a comma, or line breaks (CR LF, CR, LF).
  if strcmp (sep, 'lines')
    t = strrep (strrep (t, sprintf ('\r\n'), sprintf ('\n')), sprintf ('\r'), sprintf ('\n'));
    sep = sprintf ('\n');
  end
  k = [0, find(t == sep), numel(t) + 1];
  p = cell (1, numel (k) - 1);
  for j = 1:numel (p)
    p{j} = t(k(j) + 1:k(j + 1) - 1);
  end
end

function [rows, at] = csv_rows (text, name)
  % Fields as Python's csv module writes them: quoted when they hold a
  % comma, a quote or a line break, a quote in them doubled; blank lines
  % skipped as pandas skips them.
  rows = {};
  at = [];
  if ~any (text == '"')
    lines = split_at (text, 'lines');
    keep = find (~cellfun ('isempty', lines));
    rows = cellfun (@(t) split_at (t, ','), lines(keep), 'UniformOutput', false);
    at = keep;
    return;
  end
  n = numel (text);
  i = 1;
  line = 1;
  fields = {};
  field = '';
  start = 1;
  while i <= n
    c = text(i);
    if c == '"' && isempty (field)
      % A quoted field, to its closing quote.
      j = i + 1;
      buf = '';
      while true
        if j > n
          error ('qel_core:badFile', '%s: the quote opened on line %d is not closed', name, line);
        end
        if text(j) == '"'
          if j < n && text(j + 1) == '"'
            buf(end + 1) = '"'; %#ok<AGROW>
            j = j + 2;
            continue;
          end
          break;
        end
        buf(end + 1) = text(j); %#ok<AGROW>
        j = j + 1;
      end
      line = line + sum (buf == sprintf ('\n'));
      field = buf;
      i = j + 1;
      continue;
    end
    if c == ','
      fields{end + 1} = field; %#ok<AGROW>
      field = '';
    elseif c == sprintf ('\n') || c == sprintf ('\r')
      fields{end + 1} = field; %#ok<AGROW>
      if ~(numel (fields) == 1 && isempty (fields{1}))
        rows{end + 1} = fields; %#ok<AGROW>
        at(end + 1) = start; %#ok<AGROW>
      end
      fields = {};
      field = '';
      if c == sprintf ('\r') && i < n && text(i + 1) == sprintf ('\n')
        i = i + 1;
      end
      line = line + 1;
      start = line;
    else
      field(end + 1) = c; %#ok<AGROW>
    end
    i = i + 1;
  end
  if ~isempty (fields) || ~isempty (field)
    fields{end + 1} = field;
    rows{end + 1} = fields;
    at(end + 1) = start;
  end
end
