function [results, meas, subsystem] = qel_info_hpi (V, T, mi)
%QEL_INFO_HPI  The HPI records of a measurement info, as MNE-Python reads them.
%
%   [results, meas, subsystem] = qel_info_hpi (V, T, mi)
%
%   results: 1 x n cell, a struct per HPI-result block in block mi with
%   dig_points (a struct array as info.dig, frame unknown) and, where the
%   block has them, order, used, goodness (columns), moments (a matrix),
%   good_limit, dist_limit, accept and coord_trans (from, to, trans).
%   meas: 1 x n cell, a struct per HPI-measurement block: creator, sfreq,
%   nchan, nave, ncoil, first_samp, last_samp where given, and hpi_coils, a
%   1 x n cell of structs (number, epoch (a matrix), slopes, corr_coeff,
%   coil_freq).  subsystem: the one HPI-subsystem block's ncoil,
%   event_channel and hpi_coils (a cell of structs with event_bits), or [].
  C = qel_codes ();
  results = cell (1, 0);
  for b = qel_find_blocks (T, C.FIFFB_HPI_RESULT, mi)
    d = qel_dir (T, b);
    r = struct ();
    dp = d(T.kind(d) == C.FIFF_DIG_POINT);
    pts = qel_tag (V, T, dp, 'dig');
    n = size (pts, 2);
    % Points read outside an Isotrak block have an unknown frame.
    r.dig_points = reshape (struct ('kind', num2cell (pts(1, :)), 'ident', num2cell (pts(2, :)), ...
                                    'r', mat2cell (pts(3:5, :), 3, ones (1, n)), ...
                                    'coord_frame', C.FIFFV_COORD_UNKNOWN), 1, n);
    for i = d
      switch T.kind(i)
        case C.FIFF_HPI_DIGITIZATION_ORDER
          r.order = vals (V, T, i);
        case C.FIFF_HPI_COILS_USED
          r.used = vals (V, T, i);
        case C.FIFF_HPI_COIL_MOMENTS
          r.moments = double (qel_tag (V, T, i, 'matrix'));
        case C.FIFF_HPI_FIT_GOODNESS
          r.goodness = vals (V, T, i);
        case C.FIFF_HPI_FIT_GOOD_LIMIT
          r.good_limit = qel_tag (V, T, i, 'number');
        case C.FIFF_HPI_FIT_DIST_LIMIT
          r.dist_limit = qel_tag (V, T, i, 'number');
        case C.FIFF_HPI_FIT_ACCEPT
          r.accept = qel_tag (V, T, i, 'whole');
        case C.FIFF_COORD_TRANS
          r.coord_trans = qel_info_transform (V, T, i);
      end
    end
    results{end + 1} = r;
  end

  meas = cell (1, 0);
  for b = qel_find_blocks (T, C.FIFFB_HPI_MEAS, mi)
    m = struct ();
    for i = qel_dir (T, b)
      switch T.kind(i)
        case C.FIFF_CREATOR
          m.creator = qel_tag (V, T, i, 'text');
        case C.FIFF_SFREQ
          m.sfreq = qel_tag (V, T, i, 'number');
        case C.FIFF_NCHAN
          m.nchan = qel_tag (V, T, i, 'whole');
        case C.FIFF_NAVE
          m.nave = qel_tag (V, T, i, 'whole');
        case C.FIFF_HPI_NCOIL
          m.ncoil = qel_tag (V, T, i, 'whole');
        case C.FIFF_FIRST_SAMPLE
          m.first_samp = qel_tag (V, T, i, 'whole');
        case C.FIFF_LAST_SAMPLE
          m.last_samp = qel_tag (V, T, i, 'whole');
      end
    end
    m.hpi_coils = cell (1, 0);
    for c = qel_find_blocks (T, C.FIFFB_HPI_COIL, b)
      h = struct ();
      for i = qel_dir (T, c)
        switch T.kind(i)
          case C.FIFF_HPI_COIL_NO
            h.number = qel_tag (V, T, i, 'whole');
          case C.FIFF_EPOCH
            h.epoch = double (qel_tag (V, T, i, 'matrix'));
          case C.FIFF_HPI_SLOPES
            h.slopes = vals (V, T, i);
          case C.FIFF_HPI_CORR_COEFF
            h.corr_coeff = vals (V, T, i);
          case C.FIFF_HPI_COIL_FREQ
            h.coil_freq = qel_tag (V, T, i, 'number');
        end
      end
      m.hpi_coils{end + 1} = h;
    end
    meas{end + 1} = m;
  end

  subsystem = [];
  hs = qel_find_blocks (T, C.FIFFB_HPI_SUBSYSTEM, mi);
  if numel (hs) == 1
    subsystem = struct ();
    d = qel_dir (T, hs);
    for i = d
      switch T.kind(i)
        case C.FIFF_HPI_NCOIL
          subsystem.ncoil = qel_tag (V, T, i, 'whole');
        case C.FIFF_EVENT_CHANNEL
          subsystem.event_channel = qel_tag (V, T, i, 'text');
      end
    end
    % MNE-Python lists the coils only for a block with tags of its own.
    if ~isempty (d)
      subsystem.hpi_coils = cell (1, 0);
      for c = qel_find_blocks (T, C.FIFFB_HPI_COIL, hs)
        h = struct ();
        for i = qel_dir (T, c, C.FIFF_EVENT_BITS)
          h.event_bits = vals (V, T, i);
        end
        subsystem.hpi_coils{end + 1} = h;
      end
    end
  end
end

function v = vals (V, T, i)
  v = double (qel_tag (V, T, i, 'values'));
end
