function info = qel_picks_info (R)
%QEL_PICKS_INFO  The info of a recording as qel_picks wants it.
%
%   info = qel_picks_info (R) is R.info (R from qel_recording) with a
%   field comps, one element per CTF compensation block (FIFFB_MNE_CTF_COMP_DATA) in the first
%   part's measurement info, as MNE-Python counts info['comps']: 'meg'
%   picks take the reference MEG channels only when there are some.
  C = qel_codes ();
  info = R.info;
  P = R.parts(1);
  info.comps = cell (1, numel (qel_find_blocks (P.T, C.FIFFB_MNE_CTF_COMP_DATA, P.mi)));
end
