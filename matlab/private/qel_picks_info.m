function info = qel_picks_info (R)
%QEL_PICKS_INFO  The info of a recording as qel_picks wants it.
%
%   info = qel_picks_info (R) is R.info (R from qel_recording) with a
%   field comps, one element per CTF compensation block (371) in the first
%   part's measurement info, as MNE-Python counts info['comps']: 'meg'
%   picks take the reference MEG channels only when there are some.
  COMP_DATA_BLOCK = 371;     % FIFFB_MNE_CTF_COMP_DATA
  info = R.info;
  P = R.parts(1);
  info.comps = cell (1, numel (qel_find_blocks (P.T, COMP_DATA_BLOCK, P.mi)));
end
