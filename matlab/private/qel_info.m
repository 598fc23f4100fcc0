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
    what = qel_file_kind (T);
    if isempty (what)
      error ('qel_core:noMeasurement', '%s: %s holds no measurement block', caller, src.name);
    end
    error ('qel_core:noMeasurement', ['%s: %s is %s, not a recording (it holds no measurement block): ', ...
           'qel_read_raw, qel_read_info and qel_read_evoked do not read it'], ...
           caller, src.name, what);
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

  nchan = qel_tag_scalar (Bs, at, T, own(k == 200), 17, []);
  sfreq = qel_tag_scalar (Bs, at, T, own(k == 201), 18, []);
  if isempty (nchan) || isempty (sfreq)
    error ('qel_core:badFile', '%s: the measurement info of %s gives no %s', caller, src.name, ...
           ifelse_text (isempty (nchan), 'channel count', 'sampling frequency'));
  end

  % ---- channels
  [ch, rename] = qel_channels (Bs, at, T, mi, own(k == 203), nchan, caller, src.name);

  % ---- scalars
  highpass = qel_tag_scalar (Bs, at, T, own(k == 223), 18, []);
  lowpass = qel_tag_scalar (Bs, at, T, own(k == 219), 18, []);
  if isempty (highpass) || isnan (highpass)
    highpass = 0;
  end
  if isempty (lowpass) || isnan (lowpass)
    lowpass = sfreq / 2;
  end
  line_freq = qel_tag_scalar (Bs, at, T, own(k == 235), 18, []);
  meas_date = meas_date_of (Bs, at, T, own(k == 204), meas, mi, src, off);

  % ---- device to head
  dev_head_t = [];
  for i = own(k == 222)
    [fr, M] = qel_core (21, Bs, at (i));
    if isequal (fr, [1, 4])
      dev_head_t = trans4 (M);
    elseif isequal (fr, [4, 1])
      dev_head_t = inv (trans4 (M));
    end
  end
  if isempty (dev_head_t)
    hr = qel_find_blocks (T, 109, mi);
    if numel (hr) == 1
      for i = qel_dir (T, hr, 222)
        [fr, M] = qel_core (21, Bs, at (i));
        if isequal (fr, [1, 4])
          dev_head_t = trans4 (M);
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
      frame = qel_tag_scalar (Bs, at, T, cf, 17, 4);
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
  bads = qel_rename (bads, rename);
  bads = bads(ismember (bads, ch.ch_name));

  chs = qel_chs_struct (ch);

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

function A = trans4 (M)
  % The 4 x 4 transform of command 21's 3 x 8 matrices (rotation stored row
  % by row, then the translation).
  A = [M(:, 1:3).', M(:, 4); 0, 0, 0, 1];
end

function t = ifelse_text (c, a, b)
  if c
    t = a;
  else
    t = b;
  end
end
