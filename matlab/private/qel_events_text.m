function events = qel_events_text (F)
%QEL_EVENTS_TEXT  The events of a text event file, as read_events reads them.
%
%   np.loadtxt then astype(int): whitespace-separated numbers, '#' starts a
%   comment, blank lines are passed over, every row has as many numbers;
%   each is truncated toward zero.  3 columns are the events, 4 the old
%   form whose second column (the time) is left out.
  bytes = qel_src_file_bytes (F);
  % Numbers are plain ASCII: other bytes (in a comment, say) become '?',
  % which no number holds, and which regexp takes whatever the encoding.
  bytes((bytes < 32 & bytes ~= 9 & bytes ~= 10 & bytes ~= 13) | bytes > 126) = 63;
  text = char (bytes);
  lines = regexprep (strsplit (text, char (10)), '#.*$', '');
  lines = lines(~cellfun (@isempty, regexp (lines, '\S', 'once')));
  if isempty (lines)
    error ('qel_core:noEvents', '%s holds no lines of events', F);
  end
  tok = regexp (lines, '\S+', 'match');
  ncol = cellfun (@numel, tok);
  bad = find (ncol ~= ncol(1), 1);
  if ~isempty (bad)
    error ('qel_core:badFile', 'line %d of the events in %s has %d numbers, the first %d', ...
           bad, F, ncol(bad), ncol(1));
  end
  all_tok = [tok{:}];
  v = str2double (all_tok);
  odd = find (isnan (v) | ~isreal (v), 1);
  if ~isempty (odd)
    error ('qel_core:badFile', '''%s'' in %s is not a number', qel_err_text (all_tok{odd}), F);
  end
  v = fix (reshape (v, ncol(1), []).');
  switch ncol(1)
    case 4
      events = v(:, [1, 3, 4]);
    case 3
      events = v;
    otherwise
      error ('qel_core:badFile', '%s has %d columns; event files have 3 or 4', F, ncol(1));
  end
end
