function evs = qel_info_events (V, T, mi)
%QEL_INFO_EVENTS  The event blocks of a measurement info (info.events).
%
%   evs = qel_info_events (V, T, mi): 1 x n cell, a struct per event block
%   in block mi with channels and list (columns, as stored) where the block
%   has them.
  C = qel_tag_codes ();
  evs = cell (1, 0);
  for b = qel_tag_find_blocks (T, C.FIFFB_EVENTS, mi)
    ev = struct ();
    for i = qel_tag_dir (T, b, [C.FIFF_EVENT_CHANNELS, C.FIFF_EVENT_LIST])
      v = double (qel_tag_read (V, T, i, 'values'));
      if T.kind(i) == C.FIFF_EVENT_CHANNELS
        ev.channels = v;
      else
        ev.list = v;
      end
    end
    evs{end + 1} = ev;
  end
end
