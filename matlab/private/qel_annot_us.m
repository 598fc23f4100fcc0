function us = qel_annot_us (s)
%QEL_ANNOT_US  Microseconds of timedelta(seconds=s), as MNE-Python's annotations count them.
%
%   us = qel_annot_us (s): whole seconds exactly, the fraction times 1e6
%   rounded half to even.
  ip = fix (s);
  us = ip * 1e6 + qel_tag_round_even ((s - ip) * 1e6);
end
