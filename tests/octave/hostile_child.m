function hostile_child (fif, result)
%HOSTILE_CHILD  Runs qel_core on cut and damaged copies of a FIFF file.
%
%   hostile_child (fif)           prints the outcome
%   hostile_child (fif, result)   also writes it to the file result
%
%   Runs in its own Octave process (test_hostile starts it), so a crash in
%   the module ends only this process.  Every call must return or raise a
%   qel_core: error.  Writes one "hostile: FAIL ..." line per other outcome,
%   a count line, and last of all "hostile: alive"; the result file holds
%   these lines only, whatever else the process prints.

  out = 1;
  if nargin > 1
    out = fopen (result, 'w');
    if out < 0
      error ('hostile_child: cannot write %s', result);
    end
  end
  W = e2e_read_bytes (fif);
  N = numel (W);
  % The tag walk warns about every cut file; those warnings are expected.
  warning ('off', 'qel_core:truncated');
  warning ('off', 'qel_core:tagListFull');

  % Positions come from the whole file; against a cut copy most of them
  % point past its end.
  [kind, type, sz] = qel_core (7, W, N);
  [pos, kind, type, sz] = walk (kind, type, sz, N);
  P = lists (pos, kind, type, sz);

  st = struct ('calls', 0, 'errors', 0, 'fails', 0, 'out', out);

  % Every length up to 4 KB, then a spread of lengths and the lengths around
  % every tag's header and data boundaries.
  cuts = 0:min (4096, N);
  cuts = [cuts, round(linspace (4097, N, 150))];
  edges = [pos; pos + 15; pos + 16; pos + 16 + max(sz, 0) - 1];
  edges = edges(:)';
  cuts = unique ([cuts, edges - 1, edges, edges + 1]);
  cuts = cuts(cuts >= 0 & cuts <= N);
  for n = cuts
    st = run_all (W(1:n), N, P, st, sprintf ('cut at %d', n));
  end

  % Copies with bytes of tag headers overwritten.
  rand ('state', 20231222);
  special = uint8 ([0 1 127 128 255]);
  for copy = 1:300
    B = W;
    for k = 1:(1 + floor (rand () * 4))
      t = 1 + floor (rand () * numel (pos));
      at = pos(t) + floor (rand () * 16) + 1;
      if at > N
        continue;
      end
      if rand () < 0.5
        B(at) = special(1 + floor (rand () * numel (special)));
      else
        B(at) = uint8 (floor (rand () * 256));
      end
    end
    st = run_all (B, N, P, st, sprintf ('damaged copy %d', copy));
  end

  report (st, 'hostile: %d calls on %d cuts and 300 damaged copies of %s: %d qel_core errors, %d failures\n', ...
          st.calls, numel (cuts), fif, st.errors, st.fails);
  report (st, 'hostile: alive\n');
  if out ~= 1
    fclose (out);
  end
end

function report (st, varargin)
  % To the result file (when there is one) and to stdout.
  if st.out ~= 1
    fprintf (st.out, varargin{:});
  end
  fprintf (varargin{:});
end

function [pos, kind, type, sz] = walk (kind, type, sz, N)
  % The walk leaves zeros after its last tag: keep the tags that start
  % inside the file.
  pos = zeros (1, numel (sz));
  p = 0;
  n = 0;
  for i = 1:numel (sz)
    if p + 16 > N
      break;
    end
    n = i;
    pos(i) = p;
    p = p + 16 + double (sz(i));
  end
  pos = pos(1:n);
  kind = double (kind(1:n));
  type = double (type(1:n));
  sz = double (sz(1:n));
end

function P = lists (pos, kind, type, sz)
  % Positions for each command: tags of the kind it reads, or others when the
  % file has none.
  pick = @(sel) pos(sel);
  orall = @(v) e2e_ifelse (isempty (v), pos(1:min (8, numel (pos))), v);
  buf = pick (kind == 300);
  P.ch = orall (pick (kind == 203 & sz >= 88));
  P.buf = orall (buf(1:min (8, numel (buf))));
  P.short = orall (pick (kind == 300 & type == 2));
  P.long = orall (pick (kind == 300 & type == 3));
  P.float = orall (pick (kind == 300 & type == 4));
  P.dig = orall (pick (kind == 213));
  P.mat = orall (pick (bitand (type, 1073741824) ~= 0 & sz >= 12));
  P.trans = orall (pick (kind == 222));
  P.any = pos(unique (round (linspace (1, numel (pos), 12))));
  P.chrec = P.ch(1);
end

function st = run_all (B, N, P, st, what)
  st = one (st, what, 1, B);
  st = one (st, what, 7, B, numel (B));
  st = one (st, what, 7, B, N);
  % One channel record cut out of the copy (short or empty near its end).
  first = P.chrec + 17;
  st = one (st, what, 6, B(min (first, numel (B) + 1):min (first + 95, numel (B))));
  st = one (st, what, 8, B, P.ch);
  st = one (st, what, 10, B, P.buf, ones (1, numel (P.buf)));
  st = one (st, what, 11, B, P.short);
  st = one (st, what, 12, B, P.long);
  st = one (st, what, 13, B, P.float);
  st = one (st, what, 14, B, P.buf);
  st = one (st, what, 15, B, P.dig);
  st = one (st, what, 16, B, P.long);
  st = one (st, what, 17, B, P.long);
  st = one (st, what, 18, B, P.float);
  st = one (st, what, 19, B, P.short);
  st = one (st, what, 20, B, P.mat);
  st = one (st, what, 21, B, P.trans);
  st = one (st, what, 22, B, P.any(1 + mod (numel (B), numel (P.any))));
  st = one (st, what, 14, B, P.any);
end

function st = one (st, what, code, varargin)
  st.calls = st.calls + 1;
  lastwarn ('', '');
  try
    switch code
      case 6
        [a, b, c, d, e, f, g, h] = qel_core (code, varargin{:});
      case 7
        [a, b, c, d] = qel_core (code, varargin{:});
      case 8
        [a, b, c, d, e, f, g, h] = qel_core (code, varargin{:});
      case 21
        [a, b] = qel_core (code, varargin{:});
      otherwise
        a = qel_core (code, varargin{:});
    end
  catch err
    if strncmp (err.identifier, 'qel_core:', 9)
      st.errors = st.errors + 1;
    else
      st.fails = st.fails + 1;
      report (st, 'hostile: FAIL %s, command %d: error "%s": %s\n', what, code, ...
              err.identifier, err.message);
    end
  end
  [msg, id] = lastwarn ();
  if ~isempty (id) && ~strncmp (id, 'qel_core:', 9)
    st.fails = st.fails + 1;
    report (st, 'hostile: FAIL %s, command %d: warning "%s": %s\n', what, code, id, msg);
  end
end
