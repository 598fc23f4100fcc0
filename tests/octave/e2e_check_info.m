function e2e_check_info (name, info, M)
%E2E_CHECK_INFO  A struct from qel_read_info against what MNE-Python read.
%  M holds MNE's values (see tests/mne/make_reader_fixtures.py); every
%  field must be equal, NaN locations included, and every number a double
%  (chs.scanno and chs.logno too) of MNE's shape: chs 1 x nchan, each loc
%  12 x 1, each other channel field a scalar.
  same = @(a, b, what) assert (isequaln (a, b), '%s: %s differs from MNE', name, what);
  same (info.sfreq, M.sfreq, 'sfreq');
  same (info.nchan, M.nchan, 'nchan');
  same (info.ch_names, reshape (M.ch_names, 1, []), 'ch_names');
  same (size (info.chs), [1, M.nchan], 'the size of chs');
  fields = {'scanno', 'logno', 'kind', 'coil_type', 'range', 'cal', 'unit', 'unit_mul', 'loc'};
  for f = 1:numel (fields)
    v = {info.chs.(fields{f})};
    want = [1, 1];
    if strcmp (fields{f}, 'loc')
      want = [12, 1];
    end
    ok = cellfun (@(x) isa (x, 'double') && isequal (size (x), want), v);
    bad = find (~ok, 1);
    assert (isempty (bad), '%s: chs(%d).%s is %s %s, MNE''s is a double %s', name, bad, fields{f}, ...
            class (v{max ([bad, 1])}), mat2str (size (v{max ([bad, 1])})), mat2str (want));
  end
  same ([info.chs.scanno], M.ch_scanno, 'chs.scanno');
  same ([info.chs.logno], M.ch_logno, 'chs.logno');
  same ([info.chs.kind], M.ch_kind, 'chs.kind');
  same ([info.chs.coil_type], M.ch_coil_type, 'chs.coil_type');
  same ([info.chs.range], M.ch_range, 'chs.range');
  same ([info.chs.cal], M.ch_cal, 'chs.cal');
  same ([info.chs.unit], M.ch_unit, 'chs.unit');
  same ([info.chs.unit_mul], M.ch_unit_mul, 'chs.unit_mul');
  same ([info.chs.loc], M.ch_loc, 'chs.loc');
  same ({info.chs.ch_name}, info.ch_names, 'chs.ch_name');
  same (info.bads, e2e_cellrow (M.bads), 'bads');
  same (info.meas_date, e2e_emptyrow (M.meas_date), 'meas_date');
  same (info.highpass, M.highpass, 'highpass');
  same (info.lowpass, M.lowpass, 'lowpass');
  same (e2e_emptyrow (info.line_freq), e2e_emptyrow (M.line_freq), 'line_freq');
  for f = {'sfreq', 'nchan', 'meas_date', 'highpass', 'lowpass', 'line_freq', 'first_samp', 'last_samp', 'dev_head_t'}
    x = info.(f{1});
    assert (isa (x, 'double') || isempty (x), '%s: %s is %s, not double', name, f{1}, class (x));
  end
  same (numel (info.dig), numel (M.dig_kind), 'number of dig points');
  if ~isempty (info.dig)
    same ([info.dig.kind], M.dig_kind, 'dig.kind');
    same ([info.dig.ident], M.dig_ident, 'dig.ident');
    same ([info.dig.r], M.dig_r, 'dig.r');
    same ([info.dig.coord_frame], M.dig_coord_frame, 'dig.coord_frame');
  end
  same (e2e_emptyrow (info.dev_head_t), e2e_emptyrow (M.dev_head_t), 'dev_head_t');
  same (numel (info.projs), numel (M.proj_kind), 'number of projectors');
  for j = 1:numel (info.projs)
    p = info.projs(j);
    same (p.desc, M.proj_desc{j}, sprintf ('projs(%d).desc', j));
    same (p.kind, M.proj_kind(j), sprintf ('projs(%d).kind', j));
    same (double (p.active), M.proj_active(j), sprintf ('projs(%d).active', j));
    same (p.col_names, e2e_cellrow (M.proj_col_names{j}), sprintf ('projs(%d).col_names', j));
    same (p.data, M.proj_data{j}, sprintf ('projs(%d).data', j));
    assert (isa (p.data, 'double'), '%s: projs(%d).data is %s, not double', name, j, class (p.data));
  end
  if isfield (M, 'first_samp')
    same (info.first_samp, M.first_samp, 'first_samp');
    same (info.last_samp, M.last_samp, 'last_samp');
  end
end
