function qel_raw_lacks (R, names, what)
%QEL_RAW_LACKS  Refuse channels a raw struct's info has but its rows do not.
%
%   qel_raw_lacks (R, names, what): R from qel_raw_source, names an
%   option that may name channels (char or cell; anything else passes),
%   what the option's name for the message.  A raw struct read with
%   'picks' keeps the whole recording's info: a channel of it that the
%   struct has no row for is qel_core:badArgument naming it, not "no such
%   channel".  A file (no R.mem) passes.
  if ~isfield (R, 'mem')
    return;
  end
  if ischar (names)
    names = {names};
  end
  if ~iscellstr (names)
    return;
  end
  gone = names(ismember (names, R.mem.all_names) & ~ismember (names, R.info.ch_names));
  if ~isempty (gone)
    error ('qel_core:badArgument', ['%s names channel ''%s'', which raw.info has but the raw struct has ', ...
           'no row of (raw.ch_names: it was read with other picks)'], what, qel_err_text (gone{1}));
  end
end
