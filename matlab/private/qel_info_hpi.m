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
  C = qel_tag_codes ();
  results = cell (1, 0);
  for b = qel_tag_find_blocks (T, C.FIFFB_HPI_RESULT, mi)
    d = qel_tag_dir (T, b);
    r = struct ();
    dp = d(T.kind(d) == C.FIFF_DIG_POINT);
    pts = qel_tag_read (V, T, dp, 'dig');
    n = size (pts, 2);
    % Points read outside an Isotrak block have an unknown frame.
    r.dig_points = reshape (struct ('kind', num2cell (pts(1, :)), 'ident', num2cell (pts(2, :)), ...
                                    'r', mat2cell (pts(3:5, :), 3, ones (1, n)), ...
                                    'coord_frame', C.FIFFV_COORD_UNKNOWN), 1, n);
    results{end + 1} = qel_info_fields (V, T, d, { ...
        C.FIFF_HPI_DIGITIZATION_ORDER, 'order', 'values'; C.FIFF_HPI_COILS_USED, 'used', 'values'; ...
        C.FIFF_HPI_COIL_MOMENTS, 'moments', 'matrix'; C.FIFF_HPI_FIT_GOODNESS, 'goodness', 'values'; ...
        C.FIFF_HPI_FIT_GOOD_LIMIT, 'good_limit', 'number'; C.FIFF_HPI_FIT_DIST_LIMIT, 'dist_limit', 'number'; ...
        C.FIFF_HPI_FIT_ACCEPT, 'accept', 'whole'; C.FIFF_COORD_TRANS, 'coord_trans', 'transform'}, r);
  end

  meas = cell (1, 0);
  for b = qel_tag_find_blocks (T, C.FIFFB_HPI_MEAS, mi)
    m = qel_info_fields (V, T, qel_tag_dir (T, b), { ...
        C.FIFF_CREATOR, 'creator', 'text'; C.FIFF_SFREQ, 'sfreq', 'number'; C.FIFF_NCHAN, 'nchan', 'whole'; ...
        C.FIFF_NAVE, 'nave', 'whole'; C.FIFF_HPI_NCOIL, 'ncoil', 'whole'; ...
        C.FIFF_FIRST_SAMPLE, 'first_samp', 'whole'; C.FIFF_LAST_SAMPLE, 'last_samp', 'whole'});
    m.hpi_coils = cell (1, 0);
    for c = qel_tag_find_blocks (T, C.FIFFB_HPI_COIL, b)
      m.hpi_coils{end + 1} = qel_info_fields (V, T, qel_tag_dir (T, c), { ...
          C.FIFF_HPI_COIL_NO, 'number', 'whole'; C.FIFF_EPOCH, 'epoch', 'matrix'; ...
          C.FIFF_HPI_SLOPES, 'slopes', 'values'; C.FIFF_HPI_CORR_COEFF, 'corr_coeff', 'values'; ...
          C.FIFF_HPI_COIL_FREQ, 'coil_freq', 'number'});
    end
    meas{end + 1} = m;
  end

  subsystem = [];
  hs = qel_tag_find_blocks (T, C.FIFFB_HPI_SUBSYSTEM, mi);
  if numel (hs) == 1
    d = qel_tag_dir (T, hs);
    subsystem = qel_info_fields (V, T, d, { ...
        C.FIFF_HPI_NCOIL, 'ncoil', 'whole'; C.FIFF_EVENT_CHANNEL, 'event_channel', 'text'});
    % MNE-Python lists the coils only for a block with tags of its own.
    if ~isempty (d)
      subsystem.hpi_coils = cell (1, 0);
      for c = qel_tag_find_blocks (T, C.FIFFB_HPI_COIL, hs)
        subsystem.hpi_coils{end + 1} = qel_info_fields (V, T, qel_tag_dir (T, c), ...
                                                        {C.FIFF_EVENT_BITS, 'event_bits', 'values'});
      end
    end
  end
end
