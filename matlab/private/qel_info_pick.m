function info = qel_info_pick (info, picks)
%QEL_INFO_PICK  A measurement info limited to some of its channels.
%
%   info = qel_info_pick (info, picks): the channels of the 1-based indices
%   picks, in their order (ch_names, chs, nchan), and the bad channels among
%   them, as MNE-Python's pick_info keeps them.
  info.ch_names = info.ch_names(picks);
  info.chs = info.chs(picks);
  info.nchan = numel (picks);
  info.bads = info.bads(ismember (info.bads, info.ch_names));
end
