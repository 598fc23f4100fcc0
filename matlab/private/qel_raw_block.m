function rb = qel_raw_block (T, meas)
%QEL_RAW_BLOCK  The block holding a measurement's raw data, or [] for none.
%
%   Looked for as MNE-Python does: a raw-data block (102), else a
%   continuous-data block (112), else a MaxShield (IAS) raw block (119).
  rb = [];
  C = qel_tag_codes ();
  for kind = [C.FIFFB_RAW_DATA, C.FIFFB_CONTINUOUS_DATA, C.FIFFB_IAS_RAW_DATA]
    rb = qel_tag_find_blocks (T, kind, meas);
    if ~isempty (rb)
      rb = rb(1);
      return;
    end
  end
end
