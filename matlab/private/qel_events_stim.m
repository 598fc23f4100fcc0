function picks = qel_events_stim (names, info, fname)
%QEL_EVENTS_STIM  The stim channels find_events reads, as 1-based indices.
%
%   names is [] or a cell of names.  As MNE-Python's _get_stim_channel
%   (without its MNE_STIM_CHANNEL settings): STI101 if there is one, else
%   STI 014, else every stim channel not marked bad; then the channels of
%   the file so named, in file order.
  C = qel_tag_codes ();
  ch = info.ch_names;
  stim = ch([info.chs.kind] == C.FIFFV_STIM_CH);
  if isempty (names)
    if any (strcmp (ch, 'STI101'))
      names = {'STI101'};
    elseif any (strcmp (ch, 'STI 014'))
      names = {'STI 014'};
    else
      names = stim(~ismember (stim, info.bads));
      if isempty (names)
        error ('qel_core:noStimChannel', '%s has no good stim channel%s; name one with ''stim_channel''', ...
               fname, there_are (stim));
      end
    end
  end
  picks = find (ismember (ch, names));
  if isempty (picks)
    error ('qel_core:noStimChannel', '%s has no channel ''%s''%s', fname, ...
           strjoin (qel_err_text (names), ''', '''), there_are (stim));
  end
end

function s = there_are (stim)
  if isempty (stim)
    s = ' (and no stim channels)';
  else
    s = sprintf (' (its stim channels: %s)', strjoin (qel_err_text (stim), ', '));
  end
end
