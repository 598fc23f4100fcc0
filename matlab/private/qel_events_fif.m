function [events, event_id] = qel_events_fif (F)
%QEL_EVENTS_FIF  The event list and names of a FIFF event file.
%
%   As MNE-Python's _read_events_fif: the first events block
%   (FIFFB_MNE_EVENTS) found, read by qel_events_block.  event_id is a
%   struct array (name, id), [] when there are no names.
  C = qel_tag_codes ();

  src = qel_src_open (F);
  closer = onCleanup (@() qel_src_close (src));
  T = qel_src_tags (src);
  b = qel_tag_find_blocks (T, C.FIFFB_MNE_EVENTS, 0);
  if isempty (b)
    [~, note] = qel_tag_file_kind (T);
    if ~isempty (strfind (note, 'raw recording'))
      note = [note, '; qel_find_events finds the events of its stim channels'];
    end
    error ('qel_core:noEvents', '%s holds no events block%s', src.name, note);
  end
  [events, names] = qel_events_block (qel_src_span (src), T, b(1), 'qel_core:noEvents');
  event_id = [];
  if ~isempty (names)
    event_id = struct ('name', names(:, 1).', 'id', names(:, 2).');
  end
end
