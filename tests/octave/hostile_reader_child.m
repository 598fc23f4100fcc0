function hostile_reader_child (result, files, scale, mode)
%HOSTILE_READER_CHILD  The reader functions on cut and damaged FIFF files,
%  in a process of their own (test_hostile_reader starts it).
%
%   hostile_reader_child (RESULT, FILES, SCALE): FILES is a cell of rows
%   {path, kind, mat}, kind 'raw', 'evoked', 'split' (a split set by its
%   first part) or one of MNE's other files (see below), mat the
%   MNE-Python reading of the file ('' for none).
%   Each file gets cuts at tag boundaries and at random points, flipped
%   bytes, tag sizes set to 0, -1, huge, past the end, 4 less and 1 more,
%   integer values 2^30 off, other types, damaged matrix dimensions,
%   swapped kinds, next fields sent past the end, into a tag, back or
%   ahead, a stored directory's pointer and entries sent wrong, deleted
%   and duplicated tags (nothing else fixed up),
%   and pairs of these (some then cut), drawn with a fixed seed; SCALE
%   multiplies how many of each.  Two
%   hostile files are made besides: deeply nested blocks and an evoked
%   file of many sets (see sweep_crafted).  Every damaged copy goes to
%   qel_read_raw, qel_read_info, qel_read_evoked and qel_tags, and for a
%   raw file to a qel_read_raw of a stretch of two channels; a file of
%   kind trans, proj, annot or cov (MNE's other files) to qel_tags,
%   qel_read_trans, qel_read_proj, qel_read_annotations and qel_read_cov
%   instead (its own reader must read it whole; no prefix checks); by name (a
%   temporary file) and by bytes (every 25th copy also by the name of its
%   .fif.gz).  Checked:
%     - every error is a qel_core: error; every call ends within SLOW s,
%       within the address space the child allows itself (so that a count
%       taken from a damaged size shows up as an Octave error, not as
%       swapping) and closes the files it opened
%     - both roads give the same result (class, size and value) and the
%       same last warning, or errors of the same identifier
%     - a result hangs together: data channels x times, nchan names and
%       records, first..last as long as the times, each tag where the one
%       before it ends
%     - a cut copy's result is a prefix of the whole file's (data columns,
%       tags, evoked sets), with a qel_core:truncated warning when the cut
%       lost anything the result would hold
%
%   hostile_reader_child (RESULT, FILES, SCALE, 'loops') reads only the
%   split sets, with parts that refer back to each other (see
%   sweep_loops).
%
%   hostile_reader_child (RESULT, FILES, SCALE, 'models') sweeps files of
%   source modelling, kind 'space', 'bemsol', 'fwd', 'ica' or 'inv', with
%   the readers of the kind (qel_read_source_spaces,
%   qel_read_bem_surfaces and qel_read_bem_solution, qel_read_forward,
%   qel_read_ica, qel_read_inverse): the same checks, a cut copy's result the whole file's
%   or warned qel_core:truncated.
%
%   Failures are "hostile: FAIL" lines in RESULT, which ends with
%   "hostile: alive".  Progress goes to stdout, so that the last line
%   printed names the copy of a crash or a hang.
  SLOW = 3;                    % seconds for one call on these small files
  out = fopen (result, 'w');
  if out < 0
    error ('hostile_reader_child: cannot write %s', result);
  end
  limit_memory (1024);
  warning ('off', 'backtrace');
  crash_dumps_octave_core (false);       % no octave-workspace file when the time limit ends it
  sigterm_dumps_octave_core (false);
  rand ('twister', 20261223);
  tmp = [tempname(), '_hostile.fif'];
  cleanup = onCleanup (@() delete_if_there (tmp));

  st = struct ('out', out, 'tmp', tmp, 'slow', SLOW, 'copies', 0, 'calls', 0, ...
               'errors', 0, 'fails', 0, 'tally', {cell(0, 2)}, 'sel', [], 'fns', 1:4, 'secs', zeros (2, numel (reader_names ())));
  if nargin > 3 && strcmp (mode, 'loops')
    st = sweep_loops (st, files);
  elseif nargin > 3 && strcmp (mode, 'models')
    for c = 1:size (files, 1)
      st = sweep_file (st, files{c, 1}, files{c, 2}, '', scale);
    end
  else
    for c = 1:size (files, 1)
      if strcmp (files{c, 2}, 'split')
        st = sweep_split (st, files{c, 1}, files{c, 3}, scale);
      else
        st = sweep_file (st, files{c, 1}, files{c, 2}, files{c, 3}, scale);
      end
    end
    st = sweep_crafted (st, files);
  end
  fprintf (out, 'hostile: %d damaged copies of %d files, %d reader calls: %d qel_core errors, %d failures\n', ...
           st.copies, size (files, 1), st.calls, st.errors, st.fails);
  secs = [regexprep(reader_names (), '^qel_(read_)?| \(part\)', ''); num2cell(st.secs)];
  secs{1, 5} = 'part';
  fprintf (out, 'hostile: seconds by bytes and by name: %s\n', sprintf ('%s %.1f + %.1f; ', secs{:}));
  for k = 1:size (st.tally, 1)
    fprintf (out, 'hostile: %5d x %s\n', st.tally{k, 2}, st.tally{k, 1});
  end
  fprintf (out, 'hostile: alive\n');
  fclose (out);
end

% ---------------------------------------------------------------- damages

function st = sweep_file (st, file, kind, mat, scale)
  label = base_name (file);
  W = e2e_read_bytes (file);
  W = reshape (W, 1, []);
  N = numel (W);
  T = qel_tags (W);
  ntag = numel (T.pos);
  fprintf ('hostile: %s: %d bytes, %d tags\n', label, N, ntag);
  fflush (stdout);

  % The whole file by both roads, and against MNE-Python where given.
  write_file (st.tmp, W);
  ref = cell (1, numel (reader_names ()));
  st.sel = [];
  st.fns = 1:4;
  % A file of MNE's other kinds: qel_tags and the readers of those kinds,
  % of which the one of its own must read it whole.
  names = strrep (reader_names (), 'annotations', 'annot');
  own = 5 + find (strcmp (names(6:end), ['qel_read_', kind]));
  if ~isempty (own)
    st.fns = [4, 6:numel(reader_names ())];
  end
  % A file of source modelling: the readers of its kind (10 on).
  models = struct ('space', 10, 'bemsol', [11, 12], 'fwd', 13, 'ica', 14, 'inv', 15);
  if isfield (models, kind)
    st.fns = models.(kind);
  end
  for f = st.fns
    [rb, eb] = call (f, W);
    [rn, en] = call (f, st.tmp);
    if ~strcmp (eb.id, en.id) || ~same (rb, rn)
      st = fail (st, label, 'the whole file', f, 'both', 'whole file differs by name and by bytes');
    end
    % Every function reads the whole file but the one for the other kind.
    if ~isempty (own)
      must = f == 4 || f == own;
    else
      must = ~(f == 3 && strcmp (kind, 'raw')) && ~(f == 1 && strcmp (kind, 'evoked'));
    end
    if ~isempty (eb.id) && must
      st = fail (st, label, 'the whole file', f, 'bytes', outcome (eb));
    end
    ref{f} = rb;
  end
  if strcmp (kind, 'raw') && ~isempty (ref{1})
    % A stretch across the middle, the last channel and the first.
    n = size (ref{1}.data, 2);
    c = size (ref{1}.data, 1);
    st.sel = struct ('start', floor (n / 3), 'stop', floor (2 * n / 3) + 1, 'picks', unique ([c, 1], 'stable'));
    st.fns = 1:5;
    [ref{5}, eb] = call (5, W, st.sel);
    [rn, en] = call (5, st.tmp, st.sel);
    if ~isempty (eb.id) || ~strcmp (eb.id, en.id) || ~same (ref{5}, rn) || ...
       ~same (ref{5}.data, ref{1}.data(st.sel.picks, st.sel.start + 1:st.sel.stop))
      st = fail (st, label, 'the whole file', 5, 'both', 'a part differs from the whole read');
    end
  end
  if ~isempty (mat)
    st = check_mne (st, label, kind, load (mat), ref);
  end

  L = damages (W, T, ntag <= 80, scale);
  cut_info = struct ('bound', unique ([T.pos, T.pos + 16 + T.size]), ...
                     'raw_end', data_end (T, [102, 112, 119], [300, 301]));
  t0 = tic ();
  for j = 1:numel (L)
    st = check_copy (st, label, L(j), apply (W, L(j)), ref, cut_info);
  end
  fprintf (st.out, 'hostile: %s: %d copies in %.1f s\n', label, numel (L), toc (t0));
  fflush (st.out);
end

function st = sweep_split (st, file, mat, scale)
  % A split set (FILE its first part, the others FILE-1, FILE-2, ... beside
  % it): each part damaged in turn, the set read by name from a folder of
  % its own.  By bytes a set reads as its first part only, so there is no
  % second road here: the checks are the errors, the time, the shapes and
  % the prefixes of cuts.
  [folder, stem] = fileparts (file);
  names = {[stem, '.fif']};
  while exist (fullfile (folder, sprintf ('%s-%d.fif', stem, numel (names))), 'file')
    names{end + 1} = sprintf ('%s-%d.fif', stem, numel (names));
  end
  where = tempname ();
  mkdir (where);
  cleanup = onCleanup (@() remove_folder (where));
  W = cell (size (names));
  for j = 1:numel (names)
    W{j} = reshape (e2e_read_bytes (fullfile (folder, names{j})), 1, []);
    write_file (fullfile (where, names{j}), W{j});
  end
  first = fullfile (where, names{1});
  label = sprintf ('%s (%d parts)', names{1}, numel (names));
  fprintf ('hostile: %s\n', label);
  fflush (stdout);

  ref = cell (1, numel (reader_names ()));
  for f = 1:2
    [ref{f}, e] = call (f, first);
    if ~isempty (e.id)
      st = fail (st, label, 'the whole set', f, 'name', outcome (e));
    end
  end
  if isempty (ref{1})
    return;
  end
  n = size (ref{1}.data, 2);
  c = size (ref{1}.data, 1);
  sel = struct ('start', floor (n / 3), 'stop', floor (2 * n / 3) + 1, 'picks', unique ([c, 1], 'stable'));
  ref{5} = call (5, first, sel);
  if ~isempty (mat)
    st = check_mne (st, label, 'raw', load (mat), ref);
  end

  t0 = tic ();
  total = 0;
  for j = 1:numel (names)
    T = qel_tags (W{j});
    L = damages (W{j}, T, false, scale / 3);      % three files a read: fewer
    ci = struct ('bound', unique ([T.pos, T.pos + 16 + T.size]), ...
                 'raw_end', data_end (T, [102, 112, 119], [300, 301]));
    part = fullfile (where, names{j});
    for k = 1:numel (L)
      D = L(k);
      what = sprintf ('part %d, %s', j, D.what);
      fprintf ('hostile: %s: %s\n', label, what);
      fflush (stdout);
      write_file (part, apply (W{j}, D));
      st.copies = st.copies + 1;
      for f = [1, 2, 5]
        [r, e] = call (f, first, sel);
        st.calls = st.calls + 1;
        st.secs(2, f) = st.secs(2, f) + e.secs;
        if e.secs > st.slow
          st = fail (st, label, what, f, 'name', sprintf ('took %.1f s', e.secs), 'slow');
        end
        if e.open > 0
          st = fail (st, label, what, f, 'name', sprintf ('left %d files open', e.open), 'files left open');
        end
        if ~isempty (e.id)
          if strncmp (e.id, 'qel_core:', 9)
            st.errors = st.errors + 1;
          else
            st = fail (st, label, what, f, 'name', sprintf ('raised %s: %s', e.id, e.msg), e.id);
          end
          continue;
        end
        why = shape_fault (f, r, sel);
        if isempty (why) && D.cut >= 0
          % A cut part loses at most what lies from it on.
          why = prefix_fault (f, r, ref{f}, e.warn, D.cut, ci);
        end
        if ~isempty (why)
          st = fail (st, label, what, f, 'name', why, why);
        end
      end
    end
    write_file (part, W{j});
    total = total + numel (L);
  end
  fprintf (st.out, 'hostile: %s: %d copies in %.1f s\n', label, total, toc (t0));
  fflush (st.out);
end

function st = sweep_crafted (st, files)
  % Hostile files that no single damage makes: the file-id tag of the
  % first raw file then n nested block starts (measurement and
  % measurement info in turn), and the first evoked file with its first
  % set n times over.  Each is made at n and at a quarter of n; besides the
  % checks of any copy, no reader may take more than 6 times as long for
  % the larger one (work that grows with the square of the blocks takes
  % 16 times as long, a few seconds here).
  st.fns = 1:4;
  st.sel = [];
  be = @(v) uint8 (mod (floor (mod (v, 4294967296) ./ [16777216, 65536, 256, 1]), 256));
  t0 = tic ();
  made = {};
  r = find (strcmp (files(:, 2), 'raw'), 1);
  if ~isempty (r)
    W = reshape (e2e_read_bytes (files{r, 1}), 1, []);
    T = qel_tags (W);
    n = 1100;
    starts = cell (1, n);
    for j = 1:n
      starts{j} = [be(104), be(3), be(4), be(0), be(100 + mod (j, 2))];    % FIFF_BLOCK_START
    end
    made(end + 1, :) = {sprintf('%%d nested block starts after the file id of %s', base_name (files{r, 1})), ...
                        @(m) [W(1:T.pos(2)), starts{1:m}], n};
  end
  e = find (strcmp (files(:, 2), 'evoked'), 1);
  if ~isempty (e)
    E = reshape (e2e_read_bytes (files{e, 1}), 1, []);
    T = qel_tags (E);
    b = find (T.blocks.kind == 104, 1);        % FIFFB_EVOKED
    if ~isempty (b) && T.blocks.stop(b) > 0
      a = T.pos(T.blocks.start(b)) + 1;
      z = T.pos(T.blocks.stop(b)) + 16 + T.size(T.blocks.stop(b));
      made(end + 1, :) = {sprintf('the first evoked set of %s %%d times over', base_name (files{e, 1})), ...
                          @(m) [E(1:a - 1), repmat(E(a:z), 1, m), E(z + 1:end)], 240};
    end
  end
  for k = 1:size (made, 1)
    n = made{k, 3};
    big = made{k, 2} (n);
    small = made{k, 2} (n / 4);
    what = sprintf (made{k, 1}, n);
    st = check_copy (st, 'crafted', damage (what, [], [], []), big, {}, []);
    for f = 1:4
      [~, es] = call (f, small);
      [~, eb] = call (f, big);
      ts = es.secs;
      tb = eb.secs;
      if tb > 0.3 && tb > 6 * ts
        st = fail (st, 'crafted', what, f, 'bytes', sprintf ('took %.2f s, %.0f times as long as for a quarter of it', ...
                   tb, tb / ts), 'grows with the square');
      end
    end
  end
  fprintf (st.out, 'hostile: crafted: %d files in %.1f s\n', size (made, 1), toc (t0));
  fflush (st.out);
end

function st = sweep_loops (st, files)
  % Split sets whose parts refer back: the second part naming itself, a
  % third part that is a copy of the second naming the second (a cycle of
  % two), and the third part sent back to the second by two bytes.  Each set must be read, or refused, by name within SLOW
  % seconds; a reader that follows the parts round and round hangs here,
  % which is why this runs in a child of its own.
  for c = find (strcmp (files(:, 2), 'split'))'
    [folder, stem] = fileparts (files{c, 1});
    second = sprintf ('%s-1.fif', stem);
    third = sprintf ('%s-2.fif', stem);
    if ~exist (fullfile (folder, third), 'file')
      continue;
    end
    P = reshape (e2e_read_bytes (fullfile (folder, second)), 1, []);
    at = strfind (char (P), third);           % the name of the next part
    if numel (at) ~= 1
      st = fail (st, base_name (files{c, 1}), 'the loops', 1, 'name', ...
                 sprintf ('%s does not name %s once', second, third));
      continue;
    end
    self = P;
    self(at:at + numel (third) - 1) = second;
    cases = {sprintf('%s names itself', second), {second, self}; ...
             sprintf('%s names %s, which names it back', second, third), {third, self}};
    % Two bytes of the last part's reference to the part before it: the
    % role tag made a part number (1) and the name tag of another kind, so
    % the last part goes on in the second.
    Q = reshape (e2e_read_bytes (fullfile (folder, third)), 1, []);
    TQ = qel_tags (Q);
    role = find (TQ.kind == 115, 1);            % FIFF_REF_ROLE
    name = find (TQ.kind == 118, 1);            % FIFF_REF_FILE_NAME
    if ~isempty (role) && ~isempty (name)
      Q(TQ.pos(role) + 4) = 117;                % FIFF_REF_FILE_NUM
      Q(TQ.pos(name) + 1) = 1;
      cases(end + 1, :) = {sprintf('%s: its reference to the part before made a part number', third), {third, Q}};
    end
    for k = 1:size (cases, 1)
      where = tempname ();
      mkdir (where);
      for f = {[stem, '.fif'], second, third}
        copyfile (fullfile (folder, f{1}), fullfile (where, f{1}));
      end
      write_file (fullfile (where, cases{k, 2}{1}), cases{k, 2}{2});
      what = cases{k, 1};
      fprintf ('hostile: %s: %s\n', base_name (files{c, 1}), what);
      fflush (stdout);
      for f = [1, 2]
        [~, e] = call (f, fullfile (where, [stem, '.fif']));
        st.calls = st.calls + 1;
        st.errors = st.errors + strncmp (e.id, 'qel_core:', 9);
        if ~isempty (e.id) && ~strncmp (e.id, 'qel_core:', 9)
          st = fail (st, base_name (files{c, 1}), what, f, 'name', sprintf ('raised %s: %s', e.id, e.msg), e.id);
        elseif e.secs > st.slow
          st = fail (st, base_name (files{c, 1}), what, f, 'name', sprintf ('took %.1f s', e.secs), 'slow');
        end
      end
      st.copies = st.copies + 1;
      remove_folder (where);
    end
  end
end

function s = base_name (file)
  [~, s, e] = fileparts (file);
  s = [s, e];
end

function L = damages (W, T, small, scale)
  % The damaged copies of a file, as edits (see apply), not as copies.
  % How many of each: small files get a cut at every tag boundary and more
  % of the rest (they are quick; SCALE 5 or so damages every tag of them).
  N = numel (W);
  ntag = numel (T.pos);
  if small
    cnt = struct ('bound', Inf, 'rand', 3, 'size', 8, 'int', 5, 'type', 4, 'matrix', 4, 'del', 8, ...
                  'dup', 3, 'swap', 4, 'flip', 5, 'pair', 4, 'next', 6, 'dir', 7);
  else
    cnt = struct ('bound', 9, 'rand', 3, 'size', 7, 'int', 4, 'type', 3, 'matrix', 3, 'del', 5, ...
                  'dup', 3, 'swap', 3, 'flip', 4, 'pair', 3, 'next', 6, 'dir', 7);
  end
  n = @(k) max (1, round (cnt.(k) * scale));
  ends = T.pos + 16 + T.size;
  bound = unique ([T.pos, ends(ends <= N)]);
  L = struct ('what', {}, 'segs', {}, 'at', {}, 'val', {}, 'cut', {});
  whole = [1, N];

  % Cuts: at tag boundaries, a byte after one, inside a header, anywhere;
  % and where the readers change step: the boundaries around 64 KB and
  % 128 KB (the walk's windows) and the 10,000th tag (the module's list).
  marks = [65536, 131072, T.pos(min (ntag, 10001))];
  near = arrayfun (@(m) bound(find (bound >= m, 1)), marks(marks < N), 'UniformOutput', false);
  cuts = [pick(bound, n('bound')), pick(bound, n('rand')) + 1, pick(T.pos, n('rand')) + 8, ...
          1 + floor(rand (1, n('rand')) * (N - 1)), near{:}];
  if ntag > 10000
    cuts = [cuts, T.pos(10000:10002), T.pos(10001) + [1, 8, 17]];
  end
  cuts = unique (cuts(cuts >= 0 & cuts < N));
  for c = cuts
    L(end + 1) = damage (sprintf ('cut at byte %d', c), [1, c], [], [], c);
  end

  % Tag sizes: 0, -1, huge, just past the end, 4 less and 1 more (the walk
  % goes on out of step).  One tag of each kind first, the values in turn.
  order = tag_order (T);
  values = {'0', '-1', 'huge', 'past the end', '4 less', '1 more'};
  m = n('size');
  sel = order(1 + mod (0:m - 1, ntag));
  vsel = 1 + mod (floor (rand () * numel (values)) + (0:m - 1) + floor ((0:m - 1) / ntag), numel (values));
  for j = 1:numel (sel)
    t = sel(j);
    p = T.pos(t);
    switch vsel(j)
      case 1
        v = 0;
      case 2
        v = -1;
      case 3
        v = 2147483647;
      case 4
        v = N - p - 16 + 1 + floor (rand () * 64);
      case 5
        v = T.size(t) - 4;
      case 6
        v = T.size(t) + 1;
    end
    L(end + 1) = damage (sprintf ('size of tag %d (kind %d at byte %d) set to %s (%d)', ...
                                  t, T.kind(t), p, values{vsel(j)}, v), whole, p + 9:p + 12, be32 (v));
  end

  % Counts and block kinds: the high byte of a 4-byte integer tag's value
  % flipped, one tag of each kind first (a count of a billion samples, say).
  ints = order(T.type(order) == 3 & T.size(order) == 4 & ends(order) <= N);
  for t = ints(1:min (end, n('int')))
    p = T.pos(t);
    L(end + 1) = damage (sprintf ('value of tag %d (kind %d at byte %d) 2^30 off', t, T.kind(t), p), ...
                         whole, p + 17, bitxor (W(p + 17), uint8 (64)));
  end

  % Types: another FIFF type (matrix types among them) in a tag's header.
  types = [0, 1, 2, 3, 4, 5, 6, 7, 16, 20, 21, 30, 31, 32, 34, 35, ...
           1073741827, 1073741828, 1073741829, 1342177284, 1610612740];   % matrix int, float, double; sparse
  for t = order(1:min (end, n('type')))
    p = T.pos(t);
    v = types(1 + floor (rand () * numel (types)));
    L(end + 1) = damage (sprintf ('type of tag %d (kind %d at byte %d) set to %d', t, T.kind(t), p, v), ...
                         whole, p + 5:p + 8, be32 (v));
  end

  % Matrix tags: their dimensions (the int32s at the end, the count of
  % them last) set to 0, -1, huge, one more, or the count to 0, 3 or huge.
  mats = order(T.type(order) >= 1073741824 & T.size(order) >= 12 & ends(order) <= N);
  for j = 1:min (numel (mats), n('matrix'))
    t = mats(j);
    e = ends(t);
    nd = double (typecast (fliplr (W(e - 3:e)), 'int32'));
    if rand () < 0.3 || nd < 1 || 4 * (nd + 1) > T.size(t)
      at = e - 3;
      vals = [0, 3, 2147483647];
      v = vals(1 + floor (rand () * 3));
      what = 'count of dimensions';
    else
      k = 1 + floor (rand () * nd);
      at = e - 3 - 4 * (nd - k + 1);
      old = double (typecast (fliplr (W(at:at + 3)), 'int32'));
      vals = [0, -1, 2147483647, old + 1];
      v = vals(1 + floor (rand () * 4));
      what = sprintf ('dimension %d', k);
    end
    L(end + 1) = damage (sprintf ('%s of matrix tag %d (kind %d at byte %d) set to %d', ...
                                  what, t, T.kind(t), T.pos(t), v), whole, at:at + 3, be32 (v));
  end

  % Deleted and duplicated tags, nothing else fixed up.
  complete = order(ends(order) <= N);
  dsel = complete(1:min (end, n('del')));
  usel = complete(randperm (numel (complete), min (numel (complete), n('dup'))));
  for t = dsel
    p = T.pos(t);
    L(end + 1) = damage (sprintf ('tag %d (kind %d at byte %d) deleted', t, T.kind(t), p), ...
                         [1, p; ends(t) + 1, N], [], []);
  end
  for t = usel
    p = T.pos(t);
    L(end + 1) = damage (sprintf ('tag %d (kind %d at byte %d) duplicated', t, T.kind(t), p), ...
                         [1, ends(t); p + 1, N], [], []);
  end

  % Kinds swapped between two tags.
  for j = 1:n('swap')
    ab = 1 + floor (rand (1, 2) * ntag);
    if ab(1) == ab(2) || T.kind(ab(1)) == T.kind(ab(2))
      continue;
    end
    pa = T.pos(ab(1)); pb = T.pos(ab(2));
    L(end + 1) = damage (sprintf ('kinds of tags %d and %d (kinds %d, %d) swapped', ...
                                  ab(1), ab(2), T.kind(ab(1)), T.kind(ab(2))), ...
                         whole, [pa + 1:pa + 4, pb + 1:pb + 4], W([pb + 1:pb + 4, pa + 1:pa + 4]));
  end

  % Flipped bytes: 1 to 3, in a header or anywhere.
  for j = 1:n('flip')
    at = zeros (1, 1 + floor (rand () * 3));
    val = zeros (1, numel (at), 'uint8');
    for k = 1:numel (at)
      if rand () < 0.5
        t = 1 + floor (rand () * ntag);
        at(k) = min (N, T.pos(t) + 1 + floor (rand () * 16));
      else
        at(k) = 1 + floor (rand () * N);
      end
      was = find (at(1:k - 1) == at(k), 1, 'last');    % a byte flipped twice
      if isempty (was)
        val(k) = W(at(k));
      else
        val(k) = val(was);
      end
      val(k) = bitxor (val(k), uint8 (1 + floor (rand () * 255)));
    end
    L(end + 1) = damage (sprintf ('bytes flipped at %s', mat2str (at - 1)), whole, at, val);
  end

  % Damages that have found faults before, wherever the file has the
  % tags: the aspect kind deleted; a comment read as the number of
  % samples; a first time of int32 type (and a last sample of float), in
  % the last set, where the last sample is negative; a skip of 2^30
  % buffers; a channel count of no bytes.
  first = @(k) find (T.kind == k, 1);
  t = first (210);                      % FIFF_ASPECT_KIND
  if ~isempty (t) && ends(t) <= N
    L(end + 1) = damage (sprintf ('the aspect kind (tag %d) deleted', t), [1, T.pos(t); ends(t) + 1, N], [], []);
  end
  pairs = [206, 228; 229, 209];         % FIFF_COMMENT, FIFF_NO_SAMPLES; FIFF_FIRST_TIME, FIFF_LAST_SAMPLE
  for j = 1:size (pairs, 1)
    a = find (T.kind == pairs(j, 1), 1, 'last');
    b = find (T.kind == pairs(j, 2) & T.block == T.block(max ([a, 1])), 1);
    if ~isempty (a) && ~isempty (b)
      pa = T.pos(a); pb = T.pos(b);
      L(end + 1) = damage (sprintf ('kinds of tags %d and %d (kinds %d, %d) swapped', a, b, pairs(j, :)), ...
                           whole, [pa + 1:pa + 4, pb + 1:pb + 4], W([pb + 1:pb + 4, pa + 1:pa + 4]));
    end
  end
  t = first (301);                      % FIFF_DATA_SKIP
  if ~isempty (t) && T.size(t) >= 4
    L(end + 1) = damage (sprintf ('the skip count (tag %d) 2^30 off', t), whole, T.pos(t) + 17, ...
                         bitxor (W(T.pos(t) + 17), uint8 (64)));
  end
  t = first (200);                      % FIFF_NCHAN
  if ~isempty (t)
    L(end + 1) = damage (sprintf ('the size of the channel count (tag %d) set to 0', t), whole, ...
                         T.pos(t) + 9:T.pos(t) + 12, be32 (0));
  end

  % Next fields: past the end of the file, into the middle of a tag, back
  % to a tag taken before (the tag itself, the one before it), -1 early,
  % and ahead over a tag.
  what = {'past the end', 'into a tag', 'to itself', 'back one tag', '-1', 'ahead over a tag'};
  for j = 1:n('next')
    t = order(1 + mod (j - 1, ntag));
    k = 1 + mod (j - 1 + floor (rand () * numel (what)), numel (what));
    p = T.pos(t);
    u = 1 + floor (rand () * ntag);
    v = [N + floor(rand () * 64), T.pos(u) + 1 + floor(rand () * 15), p, T.pos(max (1, t - 1)), ...
         -1, T.pos(min (ntag, t + 2))];
    L(end + 1) = damage (sprintf ('next of tag %d (kind %d at byte %d) sent %s (%d)', t, T.kind(t), p, ...
                                  what{k}, v(k)), whole, p + 13:p + 16, be32 (v(k)));
  end
  % A stored directory (its tag is not listed): its pointer sent past the
  % end, into a tag or to another tag; an entry's kind, type, size or
  % position changed; its terminating entry lost.
  dp = -1;
  if ntag > 1 && T.kind(2) == 101 && T.size(2) >= 4
    dp = double (typecast (fliplr (W(T.pos(2) + 17:T.pos(2) + 20)), 'int32'));
  end
  if dp > 0 && dp + 16 <= N
    ds = double (typecast (fliplr (W(dp + 9:dp + 12)), 'int32'));
    nent = floor (min (ds, N - dp - 16) / 16);
    at = T.pos(2) + 17:T.pos(2) + 20;
    dirs = {'pointer past the end', at, be32(N + 3); 'pointer into a tag', at, be32(T.pos(min(ntag, 5)) + 3); ...
            'pointer to another tag', at, be32(T.pos(min(ntag, 3)))};
    fields = {'kind', 'type', 'size', 'position'};
    for j = 1:n('dir')
      if nent < 2
        break;
      end
      e = 1 + floor (rand () * (nent - 1));
      f = 1 + floor (rand () * 4);
      q = dp + 16 + 16 * (e - 1) + 4 * (f - 1);
      old = double (typecast (fliplr (W(q + 1:q + 4)), 'int32'));
      dirs(end + 1, :) = {sprintf('entry %d''s %s (%d) one more', e, fields{f}, old), q + 1:q + 4, be32(old + 1)};
    end
    if nent > 0
      q = dp + 16 * nent;
      dirs(end + 1, :) = {'terminating entry lost', q + 1:q + 4, be32(0)};
    end
    for j = 1:size (dirs, 1)
      L(end + 1) = damage (sprintf ('stored directory at byte %d: %s', dp, dirs{j, 1}), whole, dirs{j, 2}, dirs{j, 3});
    end
  end

  % Two of the damages above that change bytes in place, together; half
  % of them then cut at a tag boundary after both.
  inplace = find (arrayfun (@(D) isequal (D.segs, whole) && ~isempty (D.at), L));
  for j = 1:n('pair') * (numel (inplace) > 1)
    ab = inplace(randperm (numel (inplace), 2));
    A = L(ab(1));
    B = L(ab(2));
    what = sprintf ('%s, and %s', A.what, B.what);
    segs = whole;
    after = bound(bound > max ([A.at, B.at]) & bound < N);
    if mod (j, 2) == 0 && ~isempty (after)
      c = after(1 + floor (rand () * numel (after)));
      segs = [1, c];
      what = sprintf ('%s, cut at byte %d', what, c);
    end
    L(end + 1) = damage (what, segs, [A.at, B.at], [A.val, B.val]);
  end
end

function D = damage (what, segs, at, val, cut)
  % A damaged copy: the rows [a, b] of segs are the spans of the file's
  % bytes (1-based) it is made of, then bytes at are set to val; cut is
  % its length for a plain cut, else -1.
  if nargin < 5
    cut = -1;
  end
  D = struct ('what', what, 'segs', segs, 'at', at, 'val', val, 'cut', cut);
end

function B = apply (W, D)
  parts = cell (1, size (D.segs, 1));
  for r = 1:numel (parts)
    parts{r} = W(D.segs(r, 1):D.segs(r, 2));
  end
  B = [parts{:}];
  B(D.at) = D.val;
end

function order = tag_order (T)
  % Every tag in random order, one tag of each kind first.
  ntag = numel (T.pos);
  perm = randperm (ntag);
  [~, first] = unique (T.kind(perm), 'first');
  lead = perm(sort (first));
  lead = lead(randperm (numel (lead)));
  order = [lead, perm(~ismember (perm, lead))];
end

function e = data_end (T, blocks, kinds)
  % The end of the last tag of the given kinds in the first block of the
  % given kinds (0 for none).
  e = 0;
  b = find (ismember (T.blocks.kind, blocks), 1);
  if isempty (b)
    return;
  end
  in = T.block == b & ismember (T.kind, kinds);
  if any (in)
    e = max (T.pos(in) + 16 + T.size(in));
  end
end

% ---------------------------------------------------------------- checks

function st = check_copy (st, label, D, B, ref, ci)
  % The calls of one damaged copy by bytes, by name and, for every 25th
  % copy, by the name of its gzip file.
  fprintf ('hostile: %s: %s\n', label, D.what);
  fflush (stdout);
  st.copies = st.copies + 1;
  write_file (st.tmp, B);
  src = {B, st.tmp};
  names = {'bytes', 'name'};
  if mod (st.copies, 25) == 0
    gz = [st.tmp, '.gz'];
    if system (sprintf ('gzip -c ''%s'' > ''%s''', st.tmp, gz)) == 0
      src{end + 1} = gz;
      names{end + 1} = 'gzip name';
    end
  end
  for f = st.fns
    res = cell (size (src));
    out = cell (size (src));
    for r = 1:numel (src)
      [res{r}, out{r}] = call (f, src{r}, st.sel);
      e = out{r};
      st.calls = st.calls + 1;
      st.secs(min (r, 2), f) = st.secs(min (r, 2), f) + e.secs;
      if ~isempty (e.id) && strncmp (e.id, 'qel_core:', 9)
        st.errors = st.errors + 1;
      elseif ~isempty (e.id)
        st = fail (st, label, D.what, f, names{r}, sprintf ('raised %s: %s', e.id, e.msg), e.id);
      end
      if e.secs > st.slow
        st = fail (st, label, D.what, f, names{r}, sprintf ('took %.1f s', e.secs), 'slow');
      end
      if e.open > 0
        st = fail (st, label, D.what, f, names{r}, sprintf ('left %d files open', e.open), 'files left open');
      end
    end
    eb = out{1};
    for r = 2:numel (src)
      en = out{r};
      road = sprintf ('bytes and %s', names{r});
      if ~strcmp (eb.id, en.id)
        % Only a name road follows a split: bytes that name a next part
        % warn and read on, a name whose next part is missing is an error.
        if ~(strcmp (en.id, 'qel_core:missingSplit') && any (strcmp (eb.warn, 'qel_core:splitNotFollowed')))
          st = fail (st, label, D.what, f, road, sprintf ('by bytes %s, by %s %s', ...
                     outcome (eb), names{r}, outcome (en)), ['roads: ', class_of(eb), ' vs ', class_of(en)]);
        end
      elseif ~isempty (eb.id) && ~strcmp (eb.msg, strrep (en.msg, src{r}, '<bytes>'))
        % The same fault is told alike, at the same bytes, by either road.
        st = fail (st, label, D.what, f, road, sprintf ('by bytes "%s", by %s "%s"', ...
                   eb.msg, names{r}, en.msg), ['roads: messages differ: ', eb.id]);
      elseif isempty (eb.id) && ~same (res{1}, res{r})
        st = fail (st, label, D.what, f, road, 'the results differ', 'roads: results differ');
      elseif isempty (eb.id) && ~isequal (eb.warn, en.warn) && ~any (strcmp (eb.warn, 'qel_core:splitNotFollowed')) ...
             && ~(isempty (eb.warn) && isequal (en.warn, {'qel_core:fileName'}))
        % (A name without MNE-Python's ending warns by name only, as MNE-Python warns.)
        st = fail (st, label, D.what, f, road, sprintf ('warned %s by bytes, %s by %s', ...
                   strjoin (eb.warn, ' '), strjoin (en.warn, ' '), names{r}), 'roads: warnings differ');
      end
    end
    if isempty (eb.id)
      why = shape_fault (f, res{1}, st.sel);
      if isempty (why) && D.cut >= 0
        why = prefix_fault (f, res{1}, ref{f}, eb.warn, D.cut, ci);
      end
      if ~isempty (why)
        st = fail (st, label, D.what, f, 'bytes', why, why);
      end
    end
  end
  if numel (src) > 2
    delete (src{3});
  end
end

function why = shape_fault (f, r, sel)
  % What does not hang together in a result of any copy, or ''.
  why = '';
  switch f
    case {1, 5}
      why = info_shape (r.info);
      n = numel (r.times);
      if isempty (why) && ~isequal (size (r.data), [numel(r.ch_names), n])
        why = 'data is not channels x times';
      elseif isempty (why) && f == 1 && (isempty (r.info.last_samp) || r.info.last_samp - r.info.first_samp + 1 ~= n)
        why = 'first_samp..last_samp is not the length of the data';
      elseif isempty (why) && f == 5 && (numel (r.ch_names) ~= numel (sel.picks) || n > sel.stop - sel.start)
        why = 'a part of other channels or length than asked for';
      end
    case 2
      why = info_shape (r);
    case 3
      for s = 1:numel (r)
        e = r(s);
        why = info_shape (e.info);
        if isempty (why) && ~isequal (size (e.data), [e.info.nchan, numel(e.times)])
          why = 'evoked data is not channels x times';
        elseif isempty (why) && e.last - e.first + 1 ~= numel (e.times)
          why = 'evoked first..last is not the number of times';
        end
        if ~isempty (why)
          return;
        end
      end
    case 4
      k = numel (r.pos);
      rows = [numel(r.kind), numel(r.type), numel(r.size), numel(r.next), numel(r.block), numel(r.block_kind)];
      nb = numel (r.blocks.kind);
      if any (rows ~= k)
        why = 'tag rows of different lengths';
      elseif k > 1 && any (r.pos(2:end) ~= r.pos(1:end - 1) + 16 + r.size(1:end - 1) & r.next(1:end - 1) == 0)
        % (A tag with a next field of its own may be followed by another:
        % a stored directory orders the tags, not their next fields.)
        why = 'a tag that does not start where the one before it ends';
      elseif any (r.block < 0 | r.block > nb)
        why = 'tags in blocks that are not listed';
      else
        kinds = [0, r.blocks.kind];
        if ~same (r.block_kind, kinds(r.block + 1))
          why = 'block_kind is not the kind of the block';
        end
      end
  end
end

function why = info_shape (info)
  why = '';
  if numel (info.ch_names) ~= info.nchan || numel (info.chs) ~= info.nchan
    why = sprintf ('info has nchan %g, %d names, %d channel records', info.nchan, ...
                   numel (info.ch_names), numel (info.chs));
  end
end

function why = prefix_fault (f, r, full, warned, n, ci)
  % What is wrong with the result r of a copy cut to n bytes, or ''.
  why = '';
  trunc = any (strcmp (warned, 'qel_core:truncated'));
  if f >= 10
    % Source modelling: the whole file's result, or a warning of the cut.
    if ~same (r, full) && ~trunc
      why = 'a result other than the whole file''s, no qel_core:truncated warning';
    end
    return;
  end
  if f >= 6
    return;                                  % MNE's other files: a cut may read as none (no projectors)
  end
  if isempty (full)
    why = 'a result where the whole file gives an error';
    return;
  end
  switch f
    case 1
      c = size (r.data, 2);
      if size (r.data, 1) ~= size (full.data, 1) || c > size (full.data, 2) || ...
         ~same (r.data, full.data(:, 1:c)) || ~same (r.times, full.times(1:c))
        why = 'data not a prefix of the whole file''s';
      elseif n < ci.raw_end && ~trunc
        why = 'cut inside the raw data, no qel_core:truncated warning';
      end
    case 5
      c = size (r.data, 2);
      if c > size (full.data, 2) || ~same (r.data, full.data(:, 1:c)) || ~same (r.times, full.times(1:c))
        why = 'data not a prefix of the whole file''s';
      elseif c < size (full.data, 2) && ~trunc
        why = 'fewer samples, no qel_core:truncated warning';
      end
    case 2
      why = info_fault (r, full, trunc, n, ci);
    case 3
      k = numel (r);
      if k > numel (full) || ~same (r, full(1:k))
        why = 'evoked sets not a prefix of the whole file''s';
      elseif k < numel (full) && ~trunc
        why = 'fewer evoked sets, no qel_core:truncated warning';
      end
    case 4
      k = numel (r.pos);
      fields = {'pos', 'kind', 'type', 'size', 'next', 'block', 'block_kind'};
      for j = 1:numel (fields)
        if k > numel (full.pos) || ~same (r.(fields{j}), full.(fields{j})(1:k))
          why = sprintf ('tag list (%s) not a prefix of the whole file''s', fields{j});
          return;
        end
      end
      complete = find ([full.pos + 16 + full.size > n, true], 1) - 1;   % in the order of the chain
      if k < complete
        why = sprintf ('%d tags of %d complete ones', k, complete);
      elseif ~any (ci.bound == n) && ~trunc
        why = 'cut inside a tag, no qel_core:truncated warning';
      else
        b = numel (r.blocks.kind);
        fb = full.blocks;
        rb = r.blocks;
        if b > numel (fb.kind) || ~same (rb.kind, fb.kind(1:b)) || ~same (rb.start, fb.start(1:b)) || ...
           ~same (rb.parent, fb.parent(1:b)) || ~same (rb.depth, fb.depth(1:b)) || ...
           any (rb.stop ~= fb.stop(1:b) & rb.stop ~= 0)
          why = 'blocks not a prefix of the whole file''s';
        end
      end
  end
end

function why = info_fault (r, full, trunc, n, ci)
  % The info of a cut copy: the whole file's, but for the end of the raw
  % data, which a cut moves on; anything else lost needs a warning.
  why = '';
  a = r;
  b = full;
  if ~isempty (a.last_samp) && ~isempty (b.last_samp) && a.last_samp <= b.last_samp
    a.last_samp = b.last_samp;
  end
  if same (a, b)
    return;
  end
  names = fieldnames (b);
  diff = names(~cellfun (@(k) isfield (a, k) && same (a.(k), b.(k)), names));
  if ~trunc
    why = sprintf ('info differs (%s), no qel_core:truncated warning', strjoin (diff', ', '));
  end
end

function st = check_mne (st, label, kind, m, ref)
  % The whole small file against MNE-Python, by class and shape too.
  ok = false;
  if strcmp (kind, 'raw') && ~isempty (ref{1})
    r = ref{1};
    ok = same (r.data, m.data) && same (r.times, m.times) && same (r.ch_names, m.ch_names);
  elseif strcmp (kind, 'evoked') && ~isempty (ref{3})
    ev = ref{3};
    ok = numel (ev) == m.nsets;
    for s = 1:numel (ev) * ok
      ok = ok && same (ev(s).data, m.ev_data{s}) && same (ev(s).times, m.ev_times{s}) && ...
           ev(s).first == m.ev_first(s) && ev(s).last == m.ev_last(s) && ...
           ev(s).nave == m.ev_nave(s) && strcmp (ev(s).kind, m.ev_kind{s}) && ...
           strcmp (ev(s).comment, m.ev_comment{s});
    end
  end
  if ~ok
    st = fail (st, label, 'the whole file', 1 + 2 * strcmp (kind, 'evoked'), 'bytes', ...
               'differs from what MNE-Python reads');
  end
end

% ---------------------------------------------------------------- helpers

function names = reader_names ()
  % The calls of the sweep, by number (see reader).
  names = {'qel_read_raw', 'qel_read_info', 'qel_read_evoked', 'qel_tags', 'qel_read_raw (part)', ...
           'qel_read_trans', 'qel_read_proj', 'qel_read_annotations', 'qel_read_cov', ...
           'qel_read_source_spaces', 'qel_read_bem_surfaces', 'qel_read_bem_solution', 'qel_read_forward', ...
           'qel_read_ica', 'qel_read_inverse'};
end

function [fn, name] = reader (f, sel)
  % The calls of the sweep: the four readers, a read of a stretch of
  % some channels (sel: start, stop, picks), which reads only the buffers
  % it needs, and the readers of MNE's other files (6 on).
  names = reader_names ();
  name = names{f};
  switch f
    case 1
      fn = @qel_read_raw;
    case 2
      fn = @qel_read_info;
    case 3
      fn = @qel_read_evoked;
    case 4
      fn = @qel_tags;
    case 5
      fn = @(x) qel_read_raw (x, 'start', sel.start, 'stop', sel.stop, 'picks', sel.picks);
    case 6
      fn = @(x) qel_read_trans (x, 'return_all', true);
    case 7
      fn = @qel_read_proj;
    case 8
      fn = @qel_read_annotations;
    case 9
      fn = @qel_read_cov;
    case 10
      fn = @qel_read_source_spaces;
    case 11
      fn = @qel_read_bem_surfaces;
    case 12
      fn = @qel_read_bem_solution;
    case 13
      fn = @(x) qel_read_forward (x, 'force_fixed', true, 'exclude', 'bads');
    case 14
      fn = @qel_read_ica;
    case 15
      fn = @qel_read_inverse;
  end
end

function [r, e] = call (f, x, sel)
  % One reader call: its result, or the error; the warnings it gave; its
  % time; the files it left open.  evalc keeps the warnings off the screen
  % and still sets lastwarn.
  if nargin < 3
    sel = [];
  end
  [fn, fname] = reader (f, sel);
  r = [];
  e = struct ('id', '', 'msg', '', 'warn', {{}}, 'secs', 0, 'open', 0);
  before = fopen ('all');
  lastwarn ('', '');
  t0 = tic ();
  try
    text = evalc ('r = fn (x);');
  catch err
    text = '';
    e.id = err.identifier;
    e.msg = err.message;
    if isempty (e.id)
      e.id = '(no identifier)';
    elseif strncmp (e.id, 'qel_core:', 9) && ~e2e_names_once (e.msg, strtok (fname))
      % Counted with the foreign errors: a message must name its reader.
      e.id = ['(not named by ', fname, ') ', e.id];
    end
  end
  e.secs = toc (t0);
  if isstruct (r) && isfield (r, 'filenames')
    r = rmfield (r, 'filenames');          % each road names its own source
  end
  left = setdiff (fopen ('all'), before);
  e.open = numel (left);
  for k = 1:numel (left)
    fclose (left(k));
  end
  [~, id] = lastwarn ();
  if ~isempty (id)
    e.warn = {id};
  end
  if ~isempty (strfind (text, 'warning:')) && isempty (id)
    e.warn = {'(unknown)'};
  end
end

function st = fail (st, label, what, f, road, msg, key)
  [~, fname] = reader (f, []);
  st.fails = st.fails + 1;
  fprintf (st.out, 'hostile: FAIL %s, %s: %s by %s: %s\n', label, what, fname, road, msg);
  fflush (st.out);
  if nargin < 7
    key = msg;
  end
  key = sprintf ('%s: %s', fname, regexprep (key, '\d+', 'N'));
  k = find (strcmp (st.tally(:, 1), key), 1);
  if isempty (k)
    st.tally(end + 1, :) = {key, 0};
    k = size (st.tally, 1);
  end
  st.tally{k, 2} = st.tally{k, 2} + 1;
end

function s = outcome (e)
  if isempty (e.id)
    s = 'a result';
  else
    s = sprintf ('%s (%s)', e.id, e.msg);
  end
end

function s = class_of (e)
  if isempty (e.id)
    s = 'result';
  else
    s = e.id;
  end
end

function ok = same (a, b)
  % Equal in class, size and value (NaN equal to NaN), field by field.
  % (isequal is slow in Octave: plain comparisons where they do.)
  sa = size (a);
  ok = strcmp (class (a), class (b)) && numel (sa) == ndims (b) && all (sa == size (b));
  if ~ok
    return;
  end
  if ischar (a)
    ok = all (a(:) == b(:));
  elseif isnumeric (a) || islogical (a)
    eq = a(:) == b(:);
    if isfloat (a) && ~all (eq)
      eq = eq | (isnan (a(:)) & isnan (b(:)));
    end
    ok = all (eq);
  elseif isstruct (a)
    fa = fieldnames (a);
    fb = fieldnames (b);
    ok = numel (fa) == numel (fb) && all (strcmp (fa, fb));
    for k = 1:numel (fa) * ok
      if ~same ({a.(fa{k})}, {b.(fa{k})})
        ok = false;
        return;
      end
    end
  elseif iscell (a) && ~isempty (a) && (isnumeric (a{1}) || ischar (a{1}) || islogical (a{1})) && ...
         all (cellfun ('isclass', a, class (a{1}))) && all (cellfun ('isclass', b, class (a{1}))) && ...
         all (cellfun ('ndims', a) == 2) && all (cellfun ('ndims', b) == 2)
    % Arrays of one class (the fields of a struct array, say): sizes
    % element by element, then the values all at once.
    ra = cellfun ('size', a, 1);
    ca = cellfun ('size', a, 2);
    ok = all (ra == cellfun ('size', b, 1)) && all (ca == cellfun ('size', b, 2));
    if ok && all (ra == 1)
      ok = same (cat (2, a{:}), cat (2, b{:}));
    elseif ok && all (ca == 1)
      ok = same (cat (1, a{:}), cat (1, b{:}));
    else
      for j = 1:numel (a) * ok
        ok = ok && same (a{j}, b{j});
      end
    end
  elseif iscell (a)
    for j = 1:numel (a)
      if ~same (a{j}, b{j})
        ok = false;
        return;
      end
    end
  else
    ok = isequal (a, b);
  end
end

function v = pick (x, k)
  % k of x at random (all of them when k >= numel (x)).
  if k >= numel (x)
    v = x;
  else
    v = x(sort (randperm (numel (x), k)));
  end
end

function b = be32 (v)
  % A 32-bit two's-complement integer, big-endian.
  u = mod (v, 4294967296);
  b = uint8 (mod (floor (u ./ [16777216, 65536, 256, 1]), 256));
end

function write_file (name, B)
  fid = fopen (name, 'w');
  if fid < 0
    error ('hostile_reader_child: cannot write %s', name);
  end
  fwrite (fid, B, 'uint8');
  fclose (fid);
end

function remove_folder (where)
  confirm_recursive_rmdir (false, 'local');
  rmdir (where, 's');
end

function delete_if_there (file)
  if exist (file, 'file')
    delete (file);
  end
end

function limit_memory (mb)
  % Allow this process mb MB of address space above what it has now: a
  % count taken from a damaged size then fails to allocate (an Octave
  % error the sweep reports) instead of taking the machine's memory.
  s = fileread (sprintf ('/proc/%d/status', getpid ()));
  kb = sscanf (regexprep (s, '.*VmSize:\s*', ''), '%d', 1);
  if isempty (kb)
    return;
  end
  cap = (kb + mb * 1024) * 1024;
  system (sprintf ('prlimit --pid %d --as=%d:%d > /dev/null 2>&1', getpid (), cap, cap));
end
