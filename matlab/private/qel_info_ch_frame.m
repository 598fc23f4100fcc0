function f = qel_info_ch_frame (kind)
%QEL_INFO_CH_FRAME  The coordinate frame MNE-Python gives channels of the
%  kinds kind (a row): device for MEG and reference MEG, head for EEG,
%  ECoG, sEEG, DBS and fNIRS, unknown for the others.
  C = qel_tag_codes ();
  f = zeros (size (kind)) + C.FIFFV_COORD_UNKNOWN;   % repmat is slow
  f(kind == C.FIFFV_MEG_CH | kind == C.FIFFV_REF_MEG_CH) = C.FIFFV_COORD_DEVICE;
  f(kind == C.FIFFV_EEG_CH | kind == C.FIFFV_ECOG_CH | kind == C.FIFFV_SEEG_CH | kind == C.FIFFV_DBS_CH ...
    | kind == C.FIFFV_FNIRS_CH) = C.FIFFV_COORD_HEAD;
end
