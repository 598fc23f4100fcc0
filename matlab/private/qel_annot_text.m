function bytes = qel_annot_text (A, form, what)
%QEL_ANNOT_TEXT  The bytes of an annotation text file (.txt or .csv) as Annotations.save writes one.
%
%   bytes = qel_annot_text (A, form, what): A checked by qel_annot_check
%   (Latin-1 text) and sorted; form 'txt' or 'csv'; bytes a uint8 row,
%   text beyond ASCII in UTF-8.  txt: the lines '# MNE-Annotations',
%   '# orig_time : YYYY-MM-DD HH:MM:SS.ffffff' when there is one and
%   '# onset, duration, description[, ch_names]', then one line per
%   annotation, onset and duration (s) as Python writes floats.  csv: the
%   header 'onset,duration,description[,ch_names]', then each onset as the
%   time (orig_time, or 1970-01-01 without one, plus the onset),
%   quoted as Python's csv module quotes.  Channel lists are joined by
%   colons (a colon in a name as {COLON}), the column only when one names
%   a channel.  What MNE-Python cannot read back is qel_core:badArgument,
%   naming what: in txt, text with a comma, a #, a line break, a space at
%   either end or beyond ASCII, and one annotation limited to channels;
%   in csv, no annotations, and times beyond 2^53 microseconds.  Where
%   MNE-Python's bytes would lose orig_time, the time is written with its
%   fraction (qel_annot_date_text).
  n = numel (A.onset);
  chn = {};
  if ~all (cellfun ('isempty', A.ch_names))
    chn = cellfun (@(c) strjoin (strrep (c, ':', '{COLON}'), ':'), A.ch_names, 'UniformOutput', false);
  end
  nl = sprintf ('\n');
  dur = qel_annot_float_text (A.duration);
  if strcmp (form, 'txt')
    texts = [A.description, chn];
    % No regexp: Latin-1 bytes are no UTF-8.
    bad = cellfun (@(t) any (ismember (t, sprintf (',#\r\n'))) || any (t > 127) ...
                   || (~isempty (t) && (isspace (t(1)) || isspace (t(end)))), texts);
    k = find (bad, 1);
    if ~isempty (k)
      error ('qel_core:badArgument', '%s: ''%s'' cannot be written to a .txt file (MNE-Python''s reader splits at commas, cuts at # and line breaks, trims spaces and reads no text beyond ASCII); write a .csv or -annot.fif file', ...
             what, qel_err_text (texts{k}));
    end
    head = ['# MNE-Annotations', nl];
    if ~isempty (A.orig_time)
      % Always with the microseconds: without them MNE-Python reads no orig_time.
      head = [head, '# orig_time : ', char(qel_annot_date_text (A.orig_time(1) * 1e6 + A.orig_time(2), 'txt')), nl];
    end
    if n == 1 && ~isempty (chn)
      error ('qel_core:badArgument', '%s: one annotation limited to channels cannot be written to a .txt file (MNE-Python cannot read it back); write a .csv or -annot.fif file', what);
    end
    head = [head, '# onset, duration, description'];
    cols = {qel_annot_float_text(A.onset); dur; A.description};
    if ~isempty (chn)
      head = [head, ', ch_names'];
      cols{end + 1} = chn;
    end
    head = [head, nl];
  else
    base = 0;
    if ~isempty (A.orig_time)
      base = A.orig_time(1) * 1e6 + A.orig_time(2);
    end
    us = base + qel_annot_us (A.onset);
    if any (abs (us) >= 2 ^ 53)
      error ('qel_core:badArgument', '%s.onset: times beyond the year 2255 (or before 1685) cannot be written to a .csv file', what);
    end
    if n == 0
      error ('qel_core:badArgument', '%s: no annotations cannot be written to a .csv file (MNE-Python cannot read it back); write a .txt or -annot.fif file', what);
    end
    head = ['onset,duration,description', nl];
    cols = {qel_annot_date_text(us, 'csv'); dur; quoted(A.description)};
    if ~isempty (chn)
      head = ['onset,duration,description,ch_names', nl];
      cols{end + 1} = quoted (chn);
    end
  end
  if n == 0
    text = head;
  else
    cells = vertcat (cols{:});
    cells(end + 1, :) = {nl};
    cells(1:end - 2, :) = cellfun (@(c) [c, ','], cells(1:end - 2, :), 'UniformOutput', false);
    text = [head, cells{:}];
  end
  bytes = utf8 (text);
end

function c = quoted (c)
  % As Python's csv module quotes (and a carriage return too, which
  % pandas' reader would take for a line break).
  q = cellfun (@(t) any (ismember (t, sprintf (',"\r\n'))), c);
  c(q) = cellfun (@(t) ['"', strrep(t, '"', '""'), '"'], c(q), 'UniformOutput', false);
end

function b = utf8 (text)
  c = double (text);
  if all (c < 128)
    b = uint8 (c);
    return;
  end
  hi = c >= 128;
  b = zeros (1, numel (c) + nnz (hi));
  at = (1:numel (c)) + cumsum ([0, hi(1:end - 1)]);
  b(at) = c;
  b(at(hi)) = 192 + floor (c(hi) / 64);
  b(at(hi) + 1) = 128 + mod (c(hi), 64);
  b = uint8 (b);
end
