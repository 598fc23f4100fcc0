function L = qel_raw_layout (src, T, meas, nchan)
%QEL_RAW_LAYOUT  The data buffers and skips of the raw block of one file.
%
%   L = qel_raw_layout (src, T, meas, nchan)
%
%   L.pos, L.type, L.nsamp: 1 x nent rows, one entry per data buffer or
%   data skip in file order; pos is -1 for a skip, whose nsamp
%   zeros stand for the skipped buffers.  L.tag, L.size: the buffer's index
%   into T and its size (0 for a skip).  L.bounds: 1 x (nent + 1), the
%   0-based sample (counted from L.first_samp) where each entry starts, and
%   the end.  L.first_samp as MNE-Python counts it (an initial skip moves
%   the first sample on).  The buffers are counted the way MNE-Python
%   counts them: size / (bytes per sample x nchan), rounded down.

  C = qel_tag_codes ();
  rb = qel_raw_block (T, meas);
  if isempty (rb)
    [~, note] = qel_tag_file_kind (T);
    error ('qel_core:noRawData', '%s holds no raw data block%s', src.name, note);
  end
  d = qel_tag_dir (T, rb);
  V = qel_src_span (src);
  kd = T.kind(d);

  first_samp = 0;
  first_skip = 0;
  j = 1;
  if j <= numel (d) && kd(j) == C.FIFF_FIRST_SAMPLE
    first_samp = qel_tag_read (V, T, d(j), 'count');
    j = j + 1;
  end
  if j <= numel (d) && kd(j) == C.FIFF_DATA_SKIP
    first_skip = qel_tag_read (V, T, d(j), 'count');
    j = j + 1;
  end
  d = d(j:end);
  kd = kd(j:end);

  % Skip counts, read from the (small) skip tags.
  skips = d(kd == C.FIFF_DATA_SKIP);
  skipval = zeros (1, numel (skips));
  for s = 1:numel (skips)
    skipval(s) = qel_tag_read (V, T, skips(s), 'count');
  end

  bufs = d(kd == C.FIFF_DATA_BUFFER);
  type = T.type(bufs);
  width = zeros (size (type));
  for t = unique (type)
    width(type == t) = qel_tag_sample_type (t);
  end
  bad = find (width == 0, 1);
  if ~isempty (bad)
    error ('qel_core:unsupported', 'the data buffer at byte %d of %s has type %d, which is not a sample type', ...
           T.pos(bufs(bad)), src.name, type(bad));
  end
  nsamp = floor (T.size(bufs) ./ (width * nchan));
  if nchan == 0
    nsamp(:) = 0;
  end

  % Interleave skips and buffers in file order: a pending skip of n buffers
  % becomes n x (the next buffer's length) zeros in front of that buffer.
  order = d(kd == C.FIFF_DATA_BUFFER | kd == C.FIFF_DATA_SKIP);
  nskip = 0; bi = 0; si = 0;
  cap = numel (bufs) + numel (skips);
  ent_pos = zeros (1, cap); ent_type = ent_pos; ent_n = ent_pos; ent_tag = ent_pos;
  ne = 0;
  if isempty (skips) && first_skip <= 0
    ne = numel (bufs);
    ent_pos = T.pos(bufs); ent_type = type; ent_n = nsamp; ent_tag = bufs;
  else
    for o = order
      if T.kind(o) == C.FIFF_DATA_SKIP
        si = si + 1;
        nskip = skipval(si);
        continue;
      end
      bi = bi + 1;
      if first_skip > 0
        first_samp = first_samp + nsamp(bi) * first_skip;
        first_skip = 0;
      end
      if nskip > 0
        ne = ne + 1;
        ent_pos(ne) = -1; ent_type(ne) = 0; ent_n(ne) = nskip * nsamp(bi); ent_tag(ne) = 0;
        nskip = 0;
      end
      ne = ne + 1;
      ent_pos(ne) = T.pos(bufs(bi)); ent_type(ne) = type(bi); ent_n(ne) = nsamp(bi); ent_tag(ne) = bufs(bi);
    end
  end
  L.pos = ent_pos(1:ne);
  L.type = ent_type(1:ne);
  L.nsamp = ent_n(1:ne);
  L.tag = ent_tag(1:ne);
  sz = zeros (1, ne);
  sz(L.tag > 0) = T.size(L.tag(L.tag > 0));
  L.size = sz;
  L.bounds = [0, cumsum(L.nsamp)];
  L.first_samp = first_samp;
end
