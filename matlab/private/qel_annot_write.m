function qel_annot_write (W, A)
%QEL_ANNOT_WRITE  An annotation block as MNE-Python writes one.
%
%   qel_annot_write (W, A): A as qel_read_annotations gives it (onset,
%   duration, description, ch_names, orig_time).  Nothing for none (MNE
%   writes no empty block).  The onsets and ends (onset + duration, added
%   in double) as single, the descriptions as one colon-joined list (a
%   colon in one written as {COLON}), orig_time as two doubles [secs,
%   usecs] when there is one, and the channel lists as JSON only when one
%   of them names a channel.  Check A first with
%   qel_annot_check.
  n = numel (A.onset);
  if n == 0
    return;
  end
  C = qel_tag_codes ();
  onset = reshape (double (A.onset), [], 1);
  ends = onset + reshape (double (A.duration), [], 1);
  qel_out_tag (W, C.FIFF_BLOCK_START, C.FIFFT_INT, C.FIFFB_MNE_ANNOTATIONS, 'int32', 4);
  qel_out_tag (W, C.FIFF_MNE_BASELINE_MIN, C.FIFFT_FLOAT, onset, 'float32', 4);
  qel_out_tag (W, C.FIFF_MNE_BASELINE_MAX, C.FIFFT_FLOAT, ends, 'float32', 4);
  desc = strrep (A.description, ':', '{COLON}');
  text = strjoin (reshape (desc, 1, []), ':');
  qel_out_string (W, C.FIFF_COMMENT, text);
  if ~isempty (A.orig_time)
    qel_out_tag (W, C.FIFF_MEAS_DATE, C.FIFFT_DOUBLE, double (A.orig_time(1:2)), 'float64', 8);
  end
  if ~all (cellfun ('isempty', A.ch_names))
    qel_out_string (W, C.FIFF_MNE_EPOCHS_DROP_LOG, json_lists (A.ch_names));
  end
  qel_out_tag (W, C.FIFF_BLOCK_END, C.FIFFT_INT, C.FIFFB_MNE_ANNOTATIONS, 'int32', 4);
end

function s = json_lists (lists)
  % json.dumps of a tuple of tuples of str: ', ' between items, ASCII out.
  outer = cell (1, numel (lists));
  for k = 1:numel (lists)
    names = cellfun (@json_string, lists{k}, 'UniformOutput', false);
    outer{k} = ['[', strjoin(reshape (names, 1, []), ', '), ']'];
  end
  s = ['[', strjoin(outer, ', '), ']'];
end

function s = json_string (t)
  % A char is a Latin-1 byte, as MNE-Python reads and writes its strings.
  u = double (t);
  parts = cell (1, numel (u));
  named = {8, '\b'; 9, '\t'; 10, '\n'; 12, '\f'; 13, '\r'; 34, '\"'; 92, '\\'};
  for k = 1:numel (u)
    c = u(k);
    hit = find ([named{:, 1}] == c, 1);
    if ~isempty (hit)
      parts{k} = named{hit, 2};
    elseif c >= 32 && c < 127
      parts{k} = char (c);
    else
      parts{k} = sprintf ('\\u%04x', c);
    end
  end
  s = ['"', parts{:}, '"'];
end
