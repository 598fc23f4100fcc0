function A = qel_annot_crop (A, offset, tmin, tmax)
%QEL_ANNOT_CROP  Annotations.crop on microsecond times, as set_annotations crops them.
%
%   A = qel_annot_crop (A, offset, tmin, tmax): offset, tmin and tmax in
%   microseconds (qel_annot_us), onset + offset the annotations' times on
%   that scale.  Keeps what overlaps [tmin, tmax], clipped to it, onsets
%   rounded to the microsecond, as datetime and timedelta hold them.
  n = numel (A.onset);
  if n == 0
    return;
  end
  dur = A.duration;
  dur(isnan (dur)) = 0;
  on = offset + qel_annot_us (A.onset);
  off = on + qel_annot_us (dur);
  keep = ~(on > tmax | off < tmin);
  cl = on < tmin;
  cr = off > tmax;
  on(cl) = tmin;
  off(cr) = tmax;
  clip = cl | cr;
  dur(clip) = (off(clip) - on(clip)) / 1e6;
  % find, not the mask: a scalar indexed by an empty mask is 0 x 0, not 1 x 0.
  keep = reshape (find (keep), 1, []);
  A.onset = (on(keep) - offset) / 1e6;
  A.duration = dur(keep);
  A.description = A.description(keep);
  A.ch_names = A.ch_names(keep);
end
