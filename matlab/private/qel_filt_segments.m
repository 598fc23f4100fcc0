function [on, off] = qel_filt_segments (A, first_samp, sfreq, n, kinds)
%QEL_FILT_SEGMENTS  The spans of a recording filtered apart, as MNE-Python's skip_by_annotation.
%
%   [on, off] = qel_filt_segments (A, first_samp, sfreq, n, kinds): A the
%   raw struct's annotations, first_samp its first sample, n its samples,
%   kinds the description prefixes (any case) that mark spans to skip.
%   Spans of those annotations (onset and end to the nearest sample from
%   the first) are left out; each one of no length cuts the recording in
%   two there.  on and off are 0-based, off one past the last sample.
  mask = true (1, n);
  cut = [];
  for j = 1:numel (A.onset)
    d = A.description{j};
    if ~any (cellfun (@(k) strncmpi (d, k, numel (k)), kinds))
      continue;
    end
    t = A.onset(j) - first_samp / sfreq;
    a = qel_tag_round_even (t * sfreq);
    b = qel_tag_round_even ((t + A.duration(j)) * sfreq);
    if a == b
      cut(end + 1) = a;
    else
      mask(max (a, 0) + 1:min (b, n)) = false;
    end
  end
  e = diff ([false, mask, false]);
  on = sort ([find(e == 1) - 1, cut]);
  off = sort ([find(e == -1) - 1, cut]);
end
