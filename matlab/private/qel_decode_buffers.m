function blk = qel_decode_buffers (P, L, run, nchan, cmd)
%QEL_DECODE_BUFFERS  The samples of a run of data buffers, as stored.
%
%   blk = qel_decode_buffers (P, L, run, nchan, cmd): P a part of
%   qel_recording, run entries of its raw layout L of one type and size
%   (see qel_buffer_runs); blk is nchan x samples, double, not calibrated.
  C = qel_codes ();
  pos = L.pos(run);
  [Bs, off] = qel_span (P.src, P.T, L.tag(run(1)), L.tag(run(end)));
  list = pos - off;
  n = L.nsamp(run(1));
  type = L.type(run(1));
  [~, to_double] = qel_sample_type (type);
  if to_double > 0
    D = qel_core (to_double, Bs, list);
  elseif type == C.FIFFT_DOUBLE
    D = be_doubles (Bs, list, L.size(run(1)), C);
  else
    error ('qel_core:unsupported', '%s: data buffers of type %d (at byte %d of %s) are not read', ...
           cmd, type, L.pos(run(1)), P.src.name);
  end
  if size (D, 1) ~= n * nchan
    D = D(1:n * nchan, :);     % bytes after the last whole sample
  end
  blk = reshape (D, nchan, n * numel (run));
end

function D = be_doubles (Bs, list, sz, C)
  % Big-endian doubles of the tags at list (all of size sz), one column
  % per tag.  The module has no double command; a run of adjacent tags is
  % one reshape of the span, others are taken tag by tag.
  h = C.TAG_HEADER;
  w = 8 * floor (sz / 8);
  k = numel (list);
  if k == 1 || all (diff (list) == h + sz)
    b = reshape (Bs(list(1) + 1:list(1) + k * (h + sz)), h + sz, k);
    b = b(h + 1:h + w, :);
  else
    b = zeros (w, k, 'uint8');
    for j = 1:k
      b(:, j) = Bs(list(j) + h + 1:list(j) + h + w);
    end
  end
  D = reshape (qel_be_double (b), w / 8, k);
end
