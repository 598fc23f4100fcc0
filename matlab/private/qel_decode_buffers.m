function blk = qel_decode_buffers (P, L, run, nchan)
%QEL_DECODE_BUFFERS  The samples of a run of data buffers, as stored.
%
%   blk = qel_decode_buffers (P, L, run, nchan): P a part of
%   qel_recording, run entries of its raw layout L of one type and size
%   (see qel_buffer_runs); blk is nchan x samples, double, not calibrated.
  V = qel_span (P.src, P.T, L.tag(run(1)), L.tag(run(end)));
  n = L.nsamp(run(1));
  [D, ok] = qel_tag (V, P.T, L.tag(run), 'samples');
  if ~ok
    error ('qel_core:unsupported', 'data buffers of type %d (at byte %d of %s) are not read', ...
           L.type(run(1)), L.pos(run(1)), P.src.name);
  end
  if size (D, 1) ~= n * nchan
    D = D(1:n * nchan, :);     % bytes after the last whole sample
  end
  blk = reshape (D, nchan, n * numel (run));
end
