function [info, meas, mi] = qel_info (src, T, caller)
%QEL_INFO  The measurement info of the first measurement of a walked file.
%
%   [info, meas, mi] = qel_info (src, T, caller)
%
%   T is from qel_walk and qel_blocks.  meas and mi are the indices into
%   T.blocks of the measurement block (100) and of its info block (101).
%   The fields of info follow MNE-Python's names; see qel_read_info.

  meas = qel_find_blocks (T, 100, 0);
  if isempty (meas)
    error ('qel_core:noMeasurement', '%s: %s holds no measurement block', caller, src.name);
  end
  meas = meas(1);
  mi = qel_find_blocks (T, 101, meas);
  if isempty (mi)
    error ('qel_core:noMeasInfo', '%s: the measurement in %s has no measurement-info block', caller, src.name);
  end
  mi = mi(1);

  first = T.blocks.start(mi);
  last = T.blocks.stop(mi);
  if last == 0
    last = numel (T.kind);
  end
  [Bs, off] = qel_span (src, T, first, last);
  at = @(i) T.pos(i) - off;          % tag positions inside Bs

  own = qel_dir (T, mi);
  k = T.kind(own);

  nchan = scalar_of (Bs, at, T, own(k == 200), 17, []);
  sfreq = scalar_of (Bs, at, T, own(k == 201), 18, []);
  if isempty (nchan) || isempty (sfreq)
    error ('qel_core:badFile', '%s: the measurement info of %s gives no %s', caller, src.name, ...
           ifelse_text (isempty (nchan), 'channel count', 'sampling frequency'));
  end

  % ---- channels
  chpos = at (own(k == 203));
  if numel (chpos) ~= nchan
    error ('qel_core:badFile', '%s: %s has %d channel records for %d channels', caller, src.name, ...
           numel (chpos), nchan);
  end
  short = T.size(own(k == 203)) < 96;
  if any (short)
    error ('qel_core:badFile', '%s: a channel record of %s is shorter than 96 bytes', caller, src.name);
  end
  [scanno, logno, chkind, rc, coil, loc, unit] = qel_core (8, Bs, chpos);
  ch.scanno = double (scanno);
  ch.logno = double (logno);
  ch.kind = double (chkind);
  ch.range = double (rc(1, :));
  ch.cal = double (rc(2, :));
  ch.coil_type = double (coil);
  ch.loc = double (loc);
  ch.unit = double (unit(1, :));
  ch.unit_mul = double (unit(2, :));
  ch.ch_name = cell (1, nchan);
  if nchan > 0
    nb = Bs(bsxfun (@plus, chpos + 16 + 80, (1:16)'));
    for j = 1:nchan
      z = find (nb(:, j) == 0, 1);
      if isempty (z)
        z = 17;
      end
      ch.ch_name{j} = char (nb(1:z - 1, j)');
    end
  end
  [ch, rename] = extended_channels (Bs, at, T, mi, ch, nchan, caller, src.name);

  % ---- scalars
  highpass = scalar_of (Bs, at, T, own(k == 223), 18, []);
  lowpass = scalar_of (Bs, at, T, own(k == 219), 18, []);
  if isempty (highpass) || isnan (highpass)
    highpass = 0;
  end
  if isempty (lowpass) || isnan (lowpass)
    lowpass = sfreq / 2;
  end
  line_freq = scalar_of (Bs, at, T, own(k == 235), 18, []);
  meas_date = meas_date_of (Bs, at, T, own(k == 204), meas, mi, src, off);

  % ---- device to head
  dev_head_t = [];
  for i = own(k == 222)
    [fr, M] = qel_core (21, Bs, at (i));
    if isequal (fr, [1, 4])
      dev_head_t = [M(:, 1:3).', M(:, 4); 0, 0, 0, 1];
    elseif isequal (fr, [4, 1])
      dev_head_t = inv ([M(:, 1:3).', M(:, 4); 0, 0, 0, 1]);
    end
  end
  if isempty (dev_head_t)
    hr = qel_find_blocks (T, 109, mi);
    if numel (hr) == 1
      for i = qel_dir (T, hr, 222)
        [fr, M] = qel_core (21, Bs, at (i));
        if isequal (fr, [1, 4])
          dev_head_t = [M(:, 1:3).', M(:, 4); 0, 0, 0, 1];
          break;
        end
      end
    end
  end

  % ---- digitized points
  dig = struct ('kind', {}, 'ident', {}, 'r', {}, 'coord_frame', {});
  iso = qel_find_blocks (T, 107, mi);
  if numel (iso) == 1
    d = qel_dir (T, iso, [213, 3506]);
    frame = 4;
    cf = d(T.kind(d) == 3506);
    if ~isempty (cf)
      frame = scalar_of (Bs, at, T, cf, 17, 4);
    end
    pts = qel_core (15, Bs, at (d(T.kind(d) == 213)));
    n = size (pts, 2);
    dig = struct ('kind', num2cell (pts(1, :)), 'ident', num2cell (pts(2, :)), ...
                  'r', mat2cell (pts(3:5, :), 3, ones (1, n)), 'coord_frame', frame);
    dig = reshape (dig, 1, n);
  end

  % ---- projectors
  projs = qel_projs (Bs, at, T, mi, rename, caller, src.name);

  % ---- bad channels
  bads = cell (1, 0);
  for b = qel_find_blocks (T, 359, mi)
    t = qel_dir (T, b, 3507);
    if ~isempty (t)
      bads = qel_split_names (qel_tag_text (Bs, at (t(1)), T.size(t(1))));
    end
  end
  bads = rename_list (bads, rename);
  bads = bads(ismember (bads, ch.ch_name));

  chs = struct ('scanno', num2cell (ch.scanno), 'logno', num2cell (ch.logno), ...
                'kind', num2cell (ch.kind), 'coil_type', num2cell (ch.coil_type), ...
                'range', num2cell (ch.range), 'cal', num2cell (ch.cal), ...
                'unit', num2cell (ch.unit), 'unit_mul', num2cell (ch.unit_mul), ...
                'loc', mat2cell (ch.loc, 12, ones (1, nchan)), 'ch_name', ch.ch_name);
  chs = reshape (chs, 1, nchan);

  info = struct ();
  info.sfreq = sfreq;
  info.nchan = nchan;
  info.ch_names = ch.ch_name;
  info.chs = chs;
  info.bads = bads;
  info.meas_date = meas_date;
  info.first_samp = [];
  info.last_samp = [];
  info.highpass = highpass;
  info.lowpass = lowpass;
  info.line_freq = line_freq;
  info.dig = dig;
  info.dev_head_t = dev_head_t;
  info.projs = projs;
end

function v = scalar_of (Bs, at, T, tags, code, dflt)
  % The first element of the last tag listed (a later tag overrides an
  % earlier one), or dflt.
  v = dflt;
  if isempty (tags)
    return;
  end
  i = tags(end);
  if T.size(i) < 4
    return;
  end
  x = qel_core (code, Bs, at (i));
  v = x(1);
end

function d = meas_date_of (Bs, at, T, tags, meas, mi, src, off)
  if ~isempty (tags) && T.size(tags(end)) >= 4
    x = qel_core (17, Bs, at (tags(end)));
    if numel (x) == 1
      d = [x(1), 0];
    else
      d = x(1:2).';
    end
  else
    % No date tag: the time stamp of the first id found, as MNE-Python does:
    % the info block's parent id, its own id, the measurement's id, its
    % parent id, then the file id.
    d = [];
    cands = {qel_dir(T, mi, 110), qel_dir(T, mi, 103), qel_dir(T, meas, 103), ...
             qel_dir(T, meas, 110), qel_dir(T, 0, 100)};
    for c = 1:numel (cands)
      t = cands{c};
      if ~isempty (t) && T.size(t(end)) >= 20
        i = t(end);
        if T.pos(i) - off >= 0 && T.pos(i) - off + 36 <= numel (Bs)
          x = qel_core (17, Bs, at (i));
        else
          x = qel_core (17, qel_src_read (src, T.pos(i), 36), 0);
        end
        d = x(4:5).';
        break;
      end
    end
  end
  if isequal (d, [0, 2147483647])
    d = [];
  end
end

function [ch, rename] = extended_channels (Bs, at, T, mi, ch, nchan, caller, name)
  % Channel-information blocks (113), one per channel in order, give
  % values that replace those of the records, long names among them.
  rename = cell (2, 0);
  blocks = qel_find_blocks (T, 113, mi);
  if isempty (blocks)
    return;
  end
  if numel (blocks) ~= nchan
    error ('qel_core:badFile', '%s: %s has %d channel-information blocks for %d channels', ...
           caller, name, numel (blocks), nchan);
  end
  tags = find (ismember (T.block, blocks) & T.size >= 4);
  tags = tags(T.pos(tags) + 16 + T.size(tags) <= T.len);
  [~, owner] = ismember (T.block(tags), blocks);
  fields = {250, 'scanno', 17; 251, 'logno', 17; 252, 'kind', 17; 253, 'range', 18; ...
            254, 'cal', 18; 256, 'unit', 17; 257, 'unit_mul', 17; 350, 'coil_type', 17};
  for f = 1:size (fields, 1)
    sel = T.kind(tags) == fields{f, 1};
    if any (sel)
      x = qel_core (fields{f, 3}, Bs, at (tags(sel)));
      ch.(fields{f, 2})(owner(sel)) = x(1, :);
    end
  end
  sel = find (T.kind(tags) == 255 & T.size(tags) >= 48);
  if ~isempty (sel)
    x = qel_core (18, Bs, at (tags(sel)));
    ch.loc(:, owner(sel)) = x(1:12, :);
  end
  for j = find (T.kind(tags) == 258)
    t = tags(j);
    new = deblank_nul (qel_tag_text (Bs, at (t), T.size(t)));
    old = ch.ch_name{owner(j)};
    rename(:, end + 1) = {old; new};
    ch.ch_name{owner(j)} = new;
  end
end

function s = deblank_nul (s)
  z = find (s == char (0), 1);
  if ~isempty (z)
    s = s(1:z - 1);
  end
end

function names = rename_list (names, rename)
  for j = 1:numel (names)
    hit = find (strcmp (rename(1, :), names{j}), 1);
    if ~isempty (hit)
      names{j} = rename{2, hit};
    end
  end
end

function t = ifelse_text (c, a, b)
  if c
    t = a;
  else
    t = b;
  end
end
