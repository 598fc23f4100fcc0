function [events, event_id] = qel_events_fif (F)
%QEL_EVENTS_FIF  The event list and names of a FIFF event file.
%
%   As MNE-Python's _read_events_fif: the first events block
%   (FIFFB_MNE_EVENTS) found, its first event list (FIFF_MNE_EVENT_LIST,
%   int32 triples), the names of its first description (FIFF_DESCRIPTION,
%   'name:id;...', split at each name's last ':') or comments
%   (FIFF_MNE_EVENT_COMMENTS, one NUL-ended name per event).  event_id is a struct
%   array (name, id), [] when there are no names.
  C = qel_codes ();

  src = qel_src_open (F);
  closer = onCleanup (@() qel_src_close (src));
  T = qel_src_tags (src);
  b = qel_find_blocks (T, C.FIFFB_MNE_EVENTS, 0);
  if isempty (b)
    [~, note] = qel_file_kind (T);
    if ~isempty (strfind (note, 'raw recording'))
      note = [note, '; qel_find_events finds the events of its stim channels'];
    end
    error ('qel_core:noEvents', '%s holds no events block%s', src.name, note);
  end
  d = qel_dir (T, b(1));
  t = d(find (T.kind(d) == C.FIFF_MNE_EVENT_LIST, 1));
  if isempty (t)
    error ('qel_core:noEvents', 'the events block of %s holds no event list', src.name);
  end
  if T.type(t) ~= C.FIFFT_INT || mod (T.size(t), 12) ~= 0
    error ('qel_core:badFile', 'the event list at byte %d of %s has type %d and %d bytes, not int32 triples', ...
           T.pos(t), src.name, T.type(t), T.size(t));
  end
  V = qel_span (src);
  events = reshape (double (qel_tag (V, T, t, 'values')), 3, []).';

  event_id = [];
  names = d(T.kind(d) == C.FIFF_DESCRIPTION | T.kind(d) == C.FIFF_MNE_EVENT_COMMENTS);
  if isempty (names)
    return;
  end
  t = names(1);
  if T.kind(t) == C.FIFF_DESCRIPTION
    text = qel_tag (V, T, t, 'name');
    parts = strsplit (text, ';');
    event_id = struct ('name', {}, 'id', {});
    for j = 1:numel (parts)
      c = find (parts{j} == ':', 1, 'last');
      if isempty (c)
        error ('qel_core:badFile', 'the event names of %s (''%s'') lack a '':'' in ''%s''', ...
               src.name, text, parts{j});
      end
      id = str2double (parts{j}(c + 1:end));
      if ~isfinite (id) || id ~= fix (id)
        error ('qel_core:badFile', 'the event names of %s give the id ''%s''', src.name, parts{j}(c + 1:end));
      end
      name = parts{j}(1:c - 1);
      k = find (strcmp ({event_id.name}, name), 1);
      if isempty (k)
        k = numel (event_id) + 1;
      end
      event_id(k).name = name;
      event_id(k).id = id;
    end
  else
    text = qel_tag (V, T, t, 'text');
    ends = find (text == char (0));
    starts = [1, ends(1:end - 1) + 1];
    if numel (ends) ~= size (events, 1)
      error ('qel_core:badFile', '%s has %d event comments for %d events', src.name, ...
             numel (ends), size (events, 1));
    end
    event_id = struct ('name', {}, 'id', {});
    for j = 1:numel (ends)
      name = text(starts(j):ends(j) - 1);
      k = find (strcmp ({event_id.name}, name), 1);
      if isempty (k)
        k = numel (event_id) + 1;
      end
      event_id(k).name = name;
      event_id(k).id = events(j, 3);
    end
  end
end
