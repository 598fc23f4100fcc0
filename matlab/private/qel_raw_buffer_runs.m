function starts = qel_raw_buffer_runs (use, L, limit)
%QEL_RAW_BUFFER_RUNS  Where runs of data buffers start, to decode each in one call.
%
%   starts = qel_raw_buffer_runs (use, L, limit): use are entries of the raw
%   layout L; a run is consecutive entries of one type and size, of at
%   most limit(j) entries from entry use(j) on (limit 1 x numel (use)).
%   Run r is use(starts(r):starts(r + 1) - 1).
  if isempty (use)
    starts = 1;
    return;
  end
  ty = L.type(use);
  sz = L.size(use);
  cut = [true, diff(use) ~= 1 | diff(ty) ~= 0 | diff(sz) ~= 0];
  seg = cumsum (cut);
  first = find (cut);
  within = (1:numel (use)) - first(seg);
  cut = cut | mod (within, limit) == 0;
  starts = [find(cut), numel(use) + 1];
end
