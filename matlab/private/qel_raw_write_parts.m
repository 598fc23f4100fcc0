function [parts, P] = qel_raw_write_parts (P, head, names_of)
%QEL_RAW_WRITE_PARTS  Where Raw.save cuts a raw file into parts, worked out before writing.
%
%   [parts, P] = qel_raw_write_parts (P, head, names_of): P from
%   qel_raw_write_plan; head (bytes) what each part holds before its
%   annotations (file id to measurement info); names_of (n) the parts'
%   absolute file names when there are n.  parts(k).from is the first
%   buffer (index of P.firsts) part k covers, .bufs those it writes, .skip(j) the skip count written
%   before its j-th buffer, .first_samp its first sample and .ends the
%   byte where its data end.  Each part is cut as _write_raw_fid cuts:
%   after a buffer that leaves less than its own size and 1 MB before
%   P.split_size, when more samples follow (or, with a skip before the
%   next buffer, less than that one and its skip tag need).  A skip run that would open
%   a part is written as data and its annotation kept (an opening skip
%   moves a part's first sample instead, in MNE-Python's reader): P.mode
%   and P.annot are updated so.  A split size too small for the
%   measurement info, or for one buffer and 1 MB, is qel_core:badArgument.
  cushion = 2 ^ 20;
  while true
    A = P.annot;
    A.onset = A.onset(~P.dropped);
    A.duration = A.duration(~P.dropped);
    A.description = A.description(~P.dropped);
    A.ch_names = A.ch_names(~P.dropped);
    P.annot_out = A;
    top = head + annotation_bytes (A) + 20;
    parts = layout (P, top, names_of, cushion);
    starts = [parts(2:end).from];
    bad = find (ismember (P.run_first, starts) & P.run_skip);
    if isempty (bad)
      break;
    end
    for r = bad
      P.run_skip(r) = false;
      P.mode(P.run_first(r):P.run_last(r)) = 1;
      P.dropped(P.run_annot(r)) = false;
    end
  end
end

function parts = layout (P, top, names_of, cushion)
  nrow = numel (P.rows);
  C = qel_tag_codes ();
  nbuf = numel (P.firsts);
  split = P.split_size;
  parts = struct ('from', {}, 'bufs', {}, 'skip', {}, 'first_samp', {}, 'ends', {});
  % One part of every buffer when no skip, no dropped last buffer and no
  % split can arise: the loop below would give just that, a buffer at a
  % time (most of a small file's layout).
  sizes = 16 + nrow * (P.lasts - P.firsts) * P.width;
  if all (P.mode == 1)
    fs = P.first_samp0 + P.firsts(1);
    ends = top + 20 * (fs ~= 0) + sum (sizes);
    if ends + 2 * max (sizes) + cushion + 100 < split
      parts = struct ('from', 1, 'bufs', 1:nbuf, 'skip', zeros (1, nbuf), 'first_samp', fs, 'ends', ends);
      return;
    end
  end
  % The names are made in doubling batches and the next data buffer of
  % each buffer found once: per part or per buffer either is quadratic.
  names = cell (1, 0);
  data = find (P.mode == 1);
  after = zeros (1, nbuf);
  after(data(1:end - 1)) = data(2:end);
  b = 1;
  while b <= nbuf
    k = numel (parts) + 1;
    fs = P.first_samp0 + P.firsts(b);
    pos = top + 20 * (fs ~= 0);
    if k > 1
      if numel (names) < k
        names = names_of (2 * k);
      end
      pos = pos + qel_out_ref ([], C.FIFFV_ROLE_PREV_FILE, names{k - 1}, k - 2, P.meas_id);
    end
    if pos > split
      error ('qel_core:badArgument', ['the file is larger than split_size (%.0f bytes) after its measurement ', ...
             'info (%.0f bytes): give a larger split_size, with room for a buffer and 1 MB'], split, pos);
    end
    prev = pos;
    pending = 0;
    bufs = zeros (1, 0);
    skip = zeros (1, 0);
    next = nbuf + 1;
    for i = b:nbuf
      if P.mode(i) == 2
        pending = pending + 1;
        continue;
      elseif P.mode(i) == 0 && i > b
        break;                             % a short last buffer, unless it opens a part
      end
      pos = pos + 20 * (pending > 0);
      bufs(end + 1) = i;
      skip(end + 1) = pending;
      pending = 0;
      pos = pos + 16 + nrow * (P.lasts(i) - P.firsts(i)) * P.width;
      this = pos - prev;
      if pos - split + cushion > 0
        error ('qel_core:badArgument', ['a buffer (%.0f bytes) is too large for split_size (%.0f bytes) by %.0f ', ...
               'bytes after the measurement info (%.0f bytes) and 1 MB for the end tags: give a smaller ', ...
               'buffer_size_sec or a larger split_size'], this, split, pos - split + cushion, prev);
      end
      % Raw.save's test looks at the buffer just written; a skip tag
      % makes the next one 20 bytes longer, which could then overrun.
      over = false;
      j = after(i);
      if j > 0
        over = pos + 16 + nrow * (P.lasts(j) - P.firsts(j)) * P.width + 20 * (j > i + 1) - split + cushion > 0;
      end
      if (pos >= split - this - cushion || over) && P.firsts(i) + P.buffer < P.stop
        next = i + 1;
        break;
      end
      prev = pos;
    end
    parts(k) = struct ('from', b, 'bufs', bufs, 'skip', skip, 'first_samp', fs, 'ends', pos);
    b = next;
  end
end

function n = annotation_bytes (A)
  % Measured by writing the block to a scratch file: its strings are
  % formed there only.
  n = 0;
  if ~isempty (A.onset)
    n = qel_out_measure (@(W) qel_annot_write (W, A));
  end
end
