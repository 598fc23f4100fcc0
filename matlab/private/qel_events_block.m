function [events, names] = qel_events_block (V, T, b, none_id)
%QEL_EVENTS_BLOCK  The event list and event names of a FIFF events block.
%
%   [events, names] = qel_events_block (V, T, b, none_id): block b of T (a
%   FIFFB_MNE_EVENTS block), its bytes taken through V (qel_src_span), as
%   MNE-Python's _read_events_fif reads it:
%     events   nev x 3 double: the block's first event list
%              (FIFF_MNE_EVENT_LIST), triples of its own integer type
%              (16 or 32 bits, signed or not: MNE's C tools write uint32)
%     names    n x 2 cell {name, code}: from the block's first description
%              (FIFF_DESCRIPTION, 'name:code;...', each split at its last
%              ':') or event comments (FIFF_MNE_EVENT_COMMENTS, one
%              NUL-ended name per event, its code the event's), whichever
%              comes first; a name given twice keeps its first place and its
%              last code; cell (0, 2) when the block has neither
%   A block without an event list is the error none_id; a list that is not
%   integer triples, and names that do not parse, are qel_core:badFile.
  C = qel_tag_codes ();
  name = V.src.name;
  d = qel_tag_dir (T, b);
  t = d(find (T.kind(d) == C.FIFF_MNE_EVENT_LIST, 1));
  if isempty (t)
    error (none_id, 'the events block of %s holds no event list', name);
  end
  widths = [2, 2, 4, 4];
  w = find (T.type(t) == [C.FIFFT_SHORT, C.FIFFT_USHORT, C.FIFFT_INT, C.FIFFT_UINT]);
  if isempty (w) || mod (T.size(t), 3 * widths(w)) ~= 0
    error ('qel_core:badFile', ['the event list at byte %d of %s has type %d and %d bytes, ', ...
           'not triples of 16- or 32-bit integers'], T.pos(t), name, T.type(t), T.size(t));
  end
  events = reshape (double (qel_tag_read (V, T, t, 'values')), 3, []).';

  names = cell (0, 2);
  t = d(find (T.kind(d) == C.FIFF_DESCRIPTION | T.kind(d) == C.FIFF_MNE_EVENT_COMMENTS, 1));
  if isempty (t)
    return;
  end
  text = qel_tag_read (V, T, t, 'text');
  if T.kind(t) == C.FIFF_DESCRIPTION
    cut = [0, find(text == ';'), numel(text) + 1];
    for j = 1:numel (cut) - 1
      e = text(cut(j) + 1:cut(j + 1) - 1);
      c = find (e == ':', 1, 'last');
      code = [];
      if ~isempty (c)
        code = whole_number (e(c + 1:end));
      end
      if isempty (code)
        error ('qel_core:badFile', 'the event names at byte %d of %s are not name:code pairs (''%s'')', ...
               T.pos(t), name, qel_err_text (e));
      end
      names = named (names, e(1:c - 1), code);
    end
  else
    % Names each ended by a NUL; what follows the last NUL is dropped.
    z = find (text == char (0));
    if numel (z) ~= size (events, 1)
      error ('qel_core:badFile', '%s has %d event comments for %d events', name, numel (z), size (events, 1));
    end
    from = [1, z(1:end - 1) + 1];
    for j = 1:numel (z)
      names = named (names, text(from(j):z(j) - 1), events(j, 3));
    end
  end
end

function names = named (names, key, code)
  hit = find (strcmp (names(:, 1), key), 1);
  if isempty (hit)
    names(end + 1, :) = {key, code};
  else
    names{hit, 2} = code;
  end
end

function v = whole_number (t)
  % A whole number as Python's int() reads a decimal one: blanks around,
  % an optional sign, digits; [] for anything else.
  t = strtrim (t);
  v = [];
  s = 1;
  if ~isempty (t) && (t(1) == '+' || t(1) == '-')
    s = 2;
  end
  digits = t(s:end);
  if ~isempty (digits) && all (digits >= '0' & digits <= '9')
    v = str2double (t);
  end
end
