function hostile_reader_child (fif, result)
%HOSTILE_READER_CHILD  The reader functions on cut and damaged copies of a
%  FIFF file, in a process of their own (test_hostile_reader starts it).
%
%   Every call of qel_read_raw, qel_read_info and qel_tags must return or
%   raise a qel_core: error; anything else is written to the result file as
%   a "hostile: FAIL" line.  The file ends with "hostile: alive".
  out = fopen (result, 'w');
  if out < 0
    error ('hostile_reader_child: cannot write %s', result);
  end
  W = e2e_read_bytes (fif);
  N = numel (W);
  warning ('off', 'all');
  full = qel_read_raw (W);
  T = qel_tags (W);

  cuts = [0:min(4096, N), round(linspace (4097, N, 150))];
  edges = [T.pos; T.pos + 16; T.pos + 16 + T.size];
  cuts = unique ([cuts, edges(:)' - 1, edges(:)']);
  cuts = cuts(cuts >= 0 & cuts <= N);
  st = struct ('calls', 0, 'errors', 0, 'fails', 0, 'out', out, 'wrong', 0);
  for n = cuts
    st = run_all (W(1:n), st, sprintf ('cut at %d', n), full);
  end

  rand ('state', 20231222);
  special = uint8 ([0 1 127 128 255]);
  for copy = 1:200
    B = W;
    for k = 1:(1 + floor (rand () * 3))
      t = 1 + floor (rand () * numel (T.pos));
      at = T.pos(t) + floor (rand () * 20) + 1;
      if at <= N
        B(at) = special(1 + floor (rand () * numel (special)));
      end
    end
    st = run_all (B, st, sprintf ('damaged copy %d', copy), []);
  end
  fprintf (out, 'hostile: %d reader calls on %d cuts and 200 damaged copies: %d qel_core errors, %d failures\n', ...
           st.calls, numel (cuts), st.errors, st.fails);
  fprintf (out, 'hostile: alive\n');
  fclose (out);
end

function st = run_all (B, st, what, full)
  fns = {@qel_read_raw, @qel_read_info, @qel_tags};
  for f = 1:numel (fns)
    st.calls = st.calls + 1;
    try
      r = fns{f} (B);
      % A cut copy gives complete buffers only: a prefix of the whole data.
      if f == 1 && ~isempty (full)
        n = size (r.data, 2);
        if n > size (full.data, 2) || ~isequal (r.data, full.data(:, 1:n))
          st.fails = st.fails + 1;
          fprintf (st.out, 'hostile: FAIL %s: qel_read_raw gave %d samples that are not the start of the data\n', what, n);
        end
      end
    catch err
      if strncmp (err.identifier, 'qel_core:', 9)
        st.errors = st.errors + 1;
      else
        st.fails = st.fails + 1;
        fprintf (st.out, 'hostile: FAIL %s: %s raised "%s": %s\n', what, func2str (fns{f}), err.identifier, err.message);
      end
    end
  end
end
