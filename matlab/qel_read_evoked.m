function ev = qel_read_evoked (F, varargin)
%QEL_READ_EVOKED  Read every evoked data set of a FIFF file in SI units.
%
%   ev = qel_read_evoked (F)
%
%   F is a file name (.fif, or .fif.gz) or the bytes of a FIFF file as a
%   uint8 vector.  ev is a 1 x nsets struct array, one entry per evoked data
%   set in file order, with the fields
%
%     comment   the set's comment ('No comment' when there is none)
%     nave      number of averaged epochs
%     kind      'average' or 'standard_error' (other aspects by their
%               MNE-Python names)
%     first, last
%               sample numbers of the first and last time point
%     times     1 x ntimes, seconds (first / sfreq for the first point)
%     data      channels x ntimes, each channel times its cal (T, T/m, V)
%     info      the measurement info (see qel_read_info), with the set's own
%               channel records and sampling frequency where it has them
%
%   The data are as stored: no baseline correction and no projection, like
%   MNE-Python's read_evokeds(F, baseline=None, proj=False).
%
%   See also QEL_READ_INFO, QEL_READ_RAW.

  cmd = 'qel_read_evoked';
  if nargin ~= 1
    error ('qel_core:badArgument', 'qel_read_evoked: usage: ev = qel_read_evoked (F) (%d inputs given)', nargin);
  end
  R = qel_recording (F, cmd, 0);
  closer = onCleanup (@() qel_close_recording (R));
  P = R.parts(1);
  T = P.T;
  [~, note] = qel_file_kind (T);
  if isempty (qel_find_blocks (T, 103, P.meas))
    error ('qel_core:noEvoked', '%s: %s holds no processed-data block%s', cmd, P.src.name, note);
  end
  sets = qel_find_blocks (T, 104, P.meas);
  if isempty (sets)
    error ('qel_core:noEvoked', '%s: %s holds no evoked data set%s', cmd, P.src.name, note);
  end
  aspect_names = {100, 'average'; 101, 'standard_error'; 102, 'single_epoch'; ...
                  103, 'partial_average'; 104, 'alternating_subaverage'; ...
                  105, 'sample_cut_out_by_graph'; 106, 'power_density_spectrum'; ...
                  200, 'dipole_amplitude_cuvre'; 1100, 'squid_modulation_lower_bound'; ...
                  1101, 'squid_modulation_upper_bound'; 1102, 'squid_gate_setting'};

  ev = struct ('comment', {}, 'nave', {}, 'kind', {}, 'first', {}, 'last', {}, ...
               'times', {}, 'data', {}, 'info', {});
  for s = 1:numel (sets)
    e = sets(s);
    last_tag = T.blocks.stop(e);
    if last_tag == 0
      last_tag = numel (T.kind);
    end
    [Bs, off] = qel_span (P.src, T, T.blocks.start(e), last_tag);
    at = @(i) T.pos(i) - off;
    info = R.info;

    d = qel_dir (T, e);
    kd = T.kind(d);
    comment = text_of (Bs, at, T, d(kd == 206), 'No comment');
    first = qel_tag_scalar (Bs, at, T, d(kd == 208), 17, []);
    last = qel_tag_scalar (Bs, at, T, d(kd == 209), 17, []);
    nchan = qel_tag_scalar (Bs, at, T, d(kd == 200), 17, 0);
    sfreq = qel_tag_scalar (Bs, at, T, d(kd == 201), 18, -1);
    first_time = qel_tag_scalar (Bs, at, T, d(kd == 229), 18, []);
    nsamp = qel_tag_scalar (Bs, at, T, d(kd == 228), 17, []);
    if nchan > 0
      % The set's own channels replace those of the measurement info.
      [ch, rename] = qel_channels (Bs, at, T, e, d(kd == 203), nchan, cmd, P.src.name);
      info.chs = qel_chs_struct (ch);
      info.ch_names = ch.ch_name;
      info.nchan = nchan;
      info.bads = qel_rename (info.bads, rename);
      if sfreq > 0
        info.sfreq = sfreq;
      end
    end

    asp = qel_find_blocks (T, 105, e);
    if isempty (asp)
      asp = qel_find_blocks (T, 120, e);        % MaxShield aspect
    end
    if isempty (asp)
      error ('qel_core:badFile', '%s: evoked set %d of %s has no aspect block', cmd, s, P.src.name);
    end
    da = qel_dir (T, asp(1));
    ka = T.kind(da);
    comment = text_of (Bs, at, T, da(ka == 206), comment);
    aspect = qel_tag_scalar (Bs, at, T, da(ka == 210), 17, []);
    nave = qel_tag_scalar (Bs, at, T, da(ka == 207), 17, 1);
    data = epochs_of (Bs, at, T, da(ka == 302), info.nchan, cmd, s, P.src.name);

    if isempty (aspect)
      error ('qel_core:badFile', '%s: evoked set %d of %s has no aspect kind', cmd, s, P.src.name);
    end
    % The count of time points is checked against the data before the
    % times are made from it.
    by_first_time = ~isempty (first_time) && ~isempty (nsamp);
    if by_first_time
      ntimes = nsamp;
    elseif ~isempty (first) && ~isempty (last)
      ntimes = last - first + 1;
    else
      error ('qel_core:badFile', '%s: evoked set %d of %s gives no time range', cmd, s, P.src.name);
    end
    if size (data, 1) ~= info.nchan
      error ('qel_core:badFile', '%s: evoked set %d of %s has data for %d channels, its info %d', ...
             cmd, s, P.src.name, size (data, 1), info.nchan);
    end
    if size (data, 2) ~= ntimes
      error ('qel_core:badFile', '%s: evoked set %d of %s has %d samples for %d time points', ...
             cmd, s, P.src.name, size (data, 2), ntimes);
    end
    if by_first_time
      times = first_time + (0:nsamp - 1) / info.sfreq;
    else
      times = (first:last) / info.sfreq;
    end
    data = data .* reshape ([info.chs.cal], [], 1);

    row = find ([aspect_names{:, 1}] == aspect, 1);
    if isempty (row)
      kind = sprintf ('aspect %d', aspect);
    else
      kind = aspect_names{row, 2};
    end
    one.comment = comment;
    one.nave = nave;
    one.kind = kind;
    one.first = round (times(1) * info.sfreq);
    one.last = one.first + numel (times) - 1;
    one.times = times;
    one.data = data;
    one.info = info;
    ev(end + 1) = one;
  end
end

function s = text_of (Bs, at, T, tags, dflt)
  s = dflt;
  if ~isempty (tags)
    s = qel_tag_text (Bs, at (tags(end)), T.size(tags(end)));
  end
end

function data = epochs_of (Bs, at, T, tags, nchan, cmd, s, name)
  % One epoch tag holding the nchan x ntimes matrix, or one per channel.
  if numel (tags) == 1
    data = qel_tag_matrix (Bs, at (tags), T.type(tags), cmd);
    if size (data, 2) == 1 && nchan == 1
      data = data.';
    end
  elseif numel (tags) == nchan && nchan > 0
    type = T.type(tags(1));
    if any (T.type(tags) ~= type) || any (T.size(tags) ~= T.size(tags(1)))
      error ('qel_core:unsupported', '%s: the epochs of evoked set %d of %s differ in type or length', cmd, s, name);
    end
    switch type
      case 4
        data = qel_core (18, Bs, at (tags)).';
      case 3
        data = qel_core (17, Bs, at (tags)).';
      case {2, 16}
        data = qel_core (19, Bs, at (tags)).';
      case 23
        data = qel_core (10, Bs, at (tags), ones (1, nchan)).';
      otherwise
        error ('qel_core:unsupported', '%s: the epochs of evoked set %d of %s have type %d, which is not read', ...
               cmd, s, name, type);
    end
  else
    error ('qel_core:badFile', '%s: evoked set %d of %s has %d epoch tags for %d channels', ...
           cmd, s, name, numel (tags), nchan);
  end
end
