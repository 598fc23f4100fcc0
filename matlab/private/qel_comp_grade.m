function g = qel_comp_grade (info, src)
%QEL_COMP_GRADE  The gradient compensation grade a recording's data are at.
%
%   g = qel_comp_grade (info, src)
%
%   The grade in the upper bits of the coil types of the MEG channels, as
%   MNE-Python's compensation_grade reads it; [] when info has no MEG
%   channel.  MEG channels at different grades are qel_core:badFile (src
%   names the file for the message).
  C = qel_tag_codes ();
  meg = [info.chs.kind] == C.FIFFV_MEG_CH;
  g = [];
  if ~any (meg)
    return;
  end
  all_g = floor ([info.chs(meg).coil_type] / C.COIL_GRADE_SHIFT);
  g = all_g(1);
  if any (all_g ~= g)
    other = all_g(find (all_g ~= g, 1));
    error ('qel_core:badFile', 'the MEG channels of %s are not all at one compensation grade (%d and %d)', ...
           src, g, other);
  end
end
