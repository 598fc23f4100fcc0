function kind = qel_ft_kind (R)
%QEL_FT_KIND  What a FIFF file holds, for FieldTrip: 'raw', 'epochs' or 'evoked'.
%
%   kind = qel_ft_kind (R): R from qel_raw_open (F, 'any').  A file of none
%   of the three is qel_core:badFile naming it.

  C = qel_tag_codes ();
  T = R.parts(1).T;
  if R.has_raw
    kind = 'raw';
  elseif ~isempty (qel_tag_find_blocks (T, C.FIFFB_MNE_EPOCHS, 0)) || ~isempty (qel_tag_find_blocks (T, C.OLD_EPOCHS_BLOCK, 0))
    kind = 'epochs';
  elseif ~isempty (qel_tag_find_blocks (T, C.FIFFB_EVOKED, 0))
    kind = 'evoked';
  else
    error ('qel_core:badFile', '%s holds no raw data, epochs or evoked sets', R.parts(1).src.name);
  end
end
