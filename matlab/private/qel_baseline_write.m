function qel_baseline_write (W, baseline)
%QEL_BASELINE_WRITE  The baseline tags of an epochs or evoked block.
%
%   qel_baseline_write (W, baseline): its start and end (seconds) as two
%   float tags, as MNE-Python writes a baseline; none for [] (no baseline).
  if ~isempty (baseline)
    C = qel_tag_codes ();
    qel_out_float (W, C.FIFF_MNE_BASELINE_MIN, baseline(1));
    qel_out_float (W, C.FIFF_MNE_BASELINE_MAX, baseline(2));
  end
end
