function info = qel_picks_info (R)
%QEL_PICKS_INFO  The info of a recording as qel_picks wants it.
%
%   info = qel_picks_info (R) is R.info (R from qel_recording): its field
%   comps (qel_info_comps, one element per CTF compensation block of the
%   first part's measurement info, as MNE-Python's info['comps']) says
%   whether 'meg' picks take the reference MEG channels.
  info = R.info;
end
