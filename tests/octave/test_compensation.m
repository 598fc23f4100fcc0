function test_compensation ()
%TEST_COMPENSATION  info.comps and qel_read_raw 'compensation' against MNE-Python.
%  On the recordings of tests/mne/make_comp_fixtures.py (the real CTF one
%  of ../shared/fiff-samples and MNE's copies of it, skipped when absent):
%  qel_read_info's comps equal MNE's info['comps'] bit for bit, by class
%  and shape, from a file name and from its bytes; then a table of
%  recordings x grades x picks x windows read with 'compensation' against
%  apply_gradient_compensation (grade).get_data (picks, start, stop), run
%  in MNE-Python here: within 1e-12 of the largest value of each channel
%  type, the same coil types, and an error where MNE refuses; then the
%  calls that must fail, and files whose matrices MNE cannot read.
  d = e2e_generated_dir ('make_comp_fixtures.py', 'comp_fixtures', 'manifest.txt');
  F = struct ();
  for c = e2e_manifest (d)
    k = c{1};
    f = k{2};
    if f(1) ~= '/'
      f = fullfile (d, f);
    end
    F.(k{1}) = f;
  end
  check_comps (d, F);
  if ~isfield (F, 'ctf')
    e2e_skip ('test_compensation', 'the real CTF recording (../shared/fiff-samples is absent)');
  end
  check_data (F);
  check_errors (F);
end

function check_comps (d, F)
  names = fieldnames (F);
  for j = 1:numel (names)
    f = F.(names{j});
    M = load (fullfile (d, [names{j}, '.mat']));
    info = qel_read_info (f);
    c = info.comps;
    label = names{j};
    n = numel (M.comp_kind);
    assert (isstruct (c) && numel (c) == n && (n > 0 || isequal (size (c), [0, 0])), ...
            '%s: comps is %s %s, MNE has %d', label, class (c), mat2str (size (c)), n);
    assert (isequal (fieldnames (c)', {'ctfkind', 'kind', 'save_calibrated', 'rowcals', 'colcals', 'data'}), ...
            '%s: the fields of comps', label);
    for q = 1:n
      D = c(q).data;
      what = sprintf ('%s: comps(%d)', label, q);
      same (c(q).ctfkind, M.comp_ctfkind(q), [what, '.ctfkind']);
      same (c(q).kind, M.comp_kind(q), [what, '.kind']);
      same (c(q).save_calibrated, logical (M.comp_save_calibrated(q)), [what, '.save_calibrated']);
      same (c(q).rowcals, M.comp_rowcals{q}, [what, '.rowcals']);
      same (c(q).colcals, M.comp_colcals{q}, [what, '.colcals']);
      same (D.nrow, M.comp_nrow(q), [what, '.data.nrow']);
      same (D.ncol, M.comp_ncol(q), [what, '.data.ncol']);
      same (D.row_names, e2e_cellrow (M.comp_row_names{q}), [what, '.data.row_names']);
      same (D.col_names, e2e_cellrow (M.comp_col_names{q}), [what, '.data.col_names']);
      same (D.data, M.comp_data{q}, [what, '.data.data']);
    end
    same ([info.chs.coil_type], M.ch_coil_type, [label, ': coil types']);
    fid = fopen (f, 'r');
    B = fread (fid, Inf, 'uint8=>uint8');
    fclose (fid);
    if ~strcmp (label, 'synth')          % a split recording's first part only
      same (qel_read_info (B).comps, c, [label, ': comps read from the bytes']);
    end
  end
  % A made-up info has none, shaped as a file's without any.
  made = qel_create_info ({'MEG 001', 'EEG 001'}, 100, {'mag', 'eeg'});
  same (made.comps, qel_read_info (F.vv).comps, 'qel_create_info: comps');
end

function same (a, b, what)
  assert (isequal (class (a), class (b)) && isequal (size (a), size (b)) && isequaln (a, b), ...
          '%s: %s %s differs from MNE''s %s %s', what, class (a), mat2str (size (a)), class (b), mat2str (size (b)));
end

function check_data (F)
  long = 'MRC11-LONG-NAME-4304';
  % recording, grades, picks, windows [start stop] (stop Inf: to the end)
  table = {
    'synth',         0:3, {[], long, {'MLC11-4304', 'EEG001'}, 'ref_meg', 'meg', [9 3]}, [0 Inf; 1234 1500; 23990 24011]
    'synth_g3',      0:3, {[], 'MLC12-4304', 'G11-LONG-REFERENCE', long},             [0 Inf; 7 1501]
    'synth_g3_lost', 0:3, {[], 'MLC12-4304'},                                         [0 Inf]
    'synth_cal',     [1 3], {[], long, 'P11-4304'},                                   [0 Inf; 499 501; 1999 Inf]
    'vv',            0:1, {[], 'MEG 0112'},                                           [0 Inf]
    'eeg_only',      2,   {[]},                                                       [0 Inf]
    'ctf',           0:4, {[], 'MLC11-4304', {'BG1-4304', 'MRT57-4304', 'EEG057'}}, [0 Inf; 100 1500]
    'ctf_crop',      [1 3], {[], 'MLC11-4304'},                                       [0 Inf; 119 361]
    'ctf_g3',        0:3, {[], 'MLC11-4304'},                                         [0 Inf; 119 361]
  };
  % With the projectors too: the projection follows the compensation.
  with_proj = {'ctf_proj', [0 3], {[], 'MLC11-4304', 'meg'}, [0 Inf; 119 361]};
  % Single precision: the same values, rounded.
  singles = {'synth', 1, long, [0 Inf]; 'ctf', 3, [], [100 1500]};
  cases = struct ('file', {}, 'grade', {}, 'picks', {}, 'start', {}, 'stop', {}, 'precision', {}, 'proj', {});
  for j = 1:size (table, 1)
    if ~isfield (F, table{j, 1})
      continue;
    end
    for g = table{j, 2}
      for p = table{j, 3}
        for w = 1:size (table{j, 4}, 1)
          cases(end + 1) = one_case (F.(table{j, 1}), g, p{1}, table{j, 4}(w, :), 'double', false);
        end
      end
    end
  end
  for j = 1:size (with_proj, 1)
    if ~isfield (F, with_proj{j, 1})
      continue;
    end
    for g = with_proj{j, 2}
      for p = with_proj{j, 3}
        for w = 1:size (with_proj{j, 4}, 1)
          cases(end + 1) = one_case (F.(with_proj{j, 1}), g, p{1}, with_proj{j, 4}(w, :), 'double', true);
        end
      end
    end
  end
  for j = 1:size (singles, 1)
    if isfield (F, singles{j, 1})
      cases(end + 1) = one_case (F.(singles{j, 1}), singles{j, 2:4}, 'single', false);
    end
  end
  M = mne_cases (cases);
  worst = 0;
  own = struct ();
  for j = 1:numel (cases)
    c = cases(j);
    [~, base] = fileparts (c.file);
    label = sprintf ('%s at grade %d%s, picks %s, [%d, %s)', base, c.grade, repmat (' with proj', 1, c.proj), pick_text (c.picks), c.start, ...
                     num2str (stop_or_inf (c.stop)));
    args = {'compensation', c.grade, 'start', c.start, 'precision', c.precision, 'proj', c.proj};
    if ~isempty (c.picks)
      args = [args, {'picks', c.picks}];
    end
    if ~isempty (c.stop)
      args = [args, {'stop', c.stop}];
    end
    if ~isempty (M{j}.error)
      e2e_expect_failure ('qel_core:noCompensation', @() qel_read_raw (c.file, args{:}), ...
                          sprintf ('%s (MNE: %s)', label, M{j}.error));
      continue;
    end
    raw = qel_read_raw (c.file, args{:});
    want = M{j}.data;
    if strcmp (c.precision, 'single')
      want = single (want);
    end
    assert (isequal (class (raw.data), c.precision) && isequal (size (raw.data), size (want)), ...
            '%s: data are %s %s, MNE''s %s %s', label, class (raw.data), mat2str (size (raw.data)), ...
            c.precision, mat2str (size (want)));
    types = e2e_cellrow (M{j}.ch_types);
    for t = unique (types)
      rows = strcmp (types, t{1});
      scale = max (max (abs (double (want(rows, :)))));
      err = max (max (abs (double (raw.data(rows, :)) - double (want(rows, :)))));
      if strcmp (c.precision, 'single')
        ok = all (all (abs (raw.data(rows, :) - want(rows, :)) <= eps (want(rows, :))));
      else
        ok = err <= 1e-12 * scale;
        if scale > 0
          worst = max (worst, err / scale);
        end
      end
      assert (ok, '%s: %s channels differ from MNE by %g (largest value %g)', label, t{1}, err, scale);
    end
    same ([raw.info.chs.coil_type], M{j}.ch_coil_type, [label, ': coil types']);
    meg = [raw.info.chs.kind] == 1;
    grade = unique (floor ([raw.info.chs(meg).coil_type] / 65536));
    same (e2e_emptyrow (grade), e2e_emptyrow (M{j}.grade), [label, ': the grade']);
    if ~isfield (own, base)
      own.(base) = qel_read_info (c.file);
    end
    if isequal ([own.(base).chs.coil_type], M{j}.ch_coil_type)
      % At the file's own grade nothing changes: the plain road's values.
      plain = qel_read_raw (c.file, args{3:end});
      assert (isequaln (raw, plain), '%s: the file''s own grade changes what is read', label);
    end
  end
  fprintf ('test_compensation: %d reads agree with MNE; the largest difference is %.3g of the largest value of its channel type\n', ...
           numel (cases), worst);
end

function c = one_case (file, grade, picks, w, precision, proj)
  stop = [];
  if isfinite (w(2))
    stop = w(2);
  end
  c = struct ('file', file, 'grade', grade, 'picks', {picks}, 'start', w(1), 'stop', stop, ...
              'precision', precision, 'proj', proj);
end

function s = stop_or_inf (stop)
  s = stop;
  if isempty (s)
    s = Inf;
  end
end

function s = pick_text (p)
  if isempty (p)
    s = 'all';
  elseif ischar (p)
    s = p;
  elseif iscell (p)
    s = strjoin (p, '+');
  else
    s = mat2str (p);
  end
end

function M = mne_cases (cases)
  % MNE-Python's results for every case, from one run.
  d = tempname ();
  mkdir (d);
  cleanup = onCleanup (@() rmdir (d, 's'));
  list = rmfield (cases, 'precision');
  fid = fopen (fullfile (d, 'cases.json'), 'w');
  fwrite (fid, jsonencode (list), 'char');
  fclose (fid);
  script = fullfile (e2e_dirs (), 'tests', 'mne', 'make_comp_fixtures.py');
  [status, text] = system (sprintf ('/usr/bin/python3 "%s" --cases "%s" "%s" 2>&1', script, ...
                                    fullfile (d, 'cases.json'), d));
  assert (status == 0, 'make_comp_fixtures.py --cases failed (%d):\n%s', status, text);
  M = cell (1, numel (cases));
  for j = 1:numel (cases)
    M{j} = load (fullfile (d, sprintf ('case_%d.mat', j)));
  end
end

function check_errors (F)
  f = F.synth;
  % grade, identifier, what the message must name
  bad = {
    1.5,        'qel_core:badArgument',    '1.5'
    -1,         'qel_core:badArgument',    '-1'
    NaN,        'qel_core:badArgument',    'NaN'
    [1 2],      'qel_core:badArgument',    '[1 2]'
    '1',        'qel_core:badArgument',    '''1'''
    true,       'qel_core:badArgument',    'logical'
    4,          'qel_core:noCompensation', 'grades 1, 2, 3'
  };
  for j = 1:size (bad, 1)
    fn = @() qel_read_raw (f, 'compensation', bad{j, 1}, 'picks', 'MLC11-4304');
    label = sprintf ('compensation %s', pick_text (bad{j, 1}));
    e2e_expect_failure (bad{j, 2}, fn, label);
    try
      fn ();
    catch err
      assert (~isempty (strfind (err.message, bad{j, 3})), '%s: the message "%s" does not name %s', ...
              label, err.message, bad{j, 3});
    end
  end
  % A grade the data cannot leave names the grade they are at; a file with
  % no matrix says so.
  msg = failure (@() qel_read_raw (F.synth_g3_lost, 'compensation', 1));
  assert (~isempty (strfind (msg, 'at grade 3 and')) && ~isempty (strfind (msg, 'grade 3 only')), 'synth_g3_lost: %s', msg);
  msg = failure (@() qel_read_raw (F.vv, 'compensation', 2));
  assert (~isempty (strfind (msg, 'no compensation matrices')), 'vv: %s', msg);
  % A matrix of a CTF kind MNE-Python maps to no grade (G3OI here, in
  % place of G3BR) is named by its letters, and is no grade to read at.
  B = e2e_read_bytes (F.synth_cal);
  T = qel_tags (B);
  at = T.pos(T.kind == 3580) + 16;
  k = at(arrayfun (@(p) isequal (B(p + (1:4)), uint8 ('G3BR')), at));
  assert (numel (k) == 1, 'synth_cal: no matrix of kind G3BR');
  B(k + (1:4)) = uint8 ('G3OI');
  for g = [3, 1194544969]
    e2e_expect_failure ('qel_core:noCompensation', @() qel_read_raw (B, 'compensation', g), ...
                        sprintf ('G3OI in place of G3BR, compensation %d', g), ...
                        {'matrices for grades 1, 2 (and matrices of CTF kind G3OI (1194544969), which are no grade)', ...
                         'so it can be read at grades 0, 1, 2'});
  end
  % The real one has matrices of G2OI and G3OI: MNE-Python reads it "at
  % grade" 1194479433 with coil types no int32 holds (saved, they come
  % back at grade 20297); we refuse, naming the grades there are.
  if isfield (F, 'ctf')
    for g = [1194479433, 1194544969]
      e2e_expect_failure ('qel_core:noCompensation', @() qel_read_raw (F.ctf, 'compensation', g, 'stop', 10), ...
                          sprintf ('ctf, compensation %d', g), ...
                          {'(and matrices of CTF kinds G2OI (1194479433), G3OI (1194544969), which are no grade)', ...
                           'so it can be read at grades 0, 1, 2, 3'});
    end
  end
  % Matrices MNE-Python cannot read make a file it cannot read.
  d = fileparts (F.synth);
  text = strtrim (fileread (fullfile (d, 'refused.txt')));
  for line = strsplit (text, char (10))
    k = strsplit (strtrim (line{1}), ' ');
    f = fullfile (d, k{2});
    e2e_expect_failure ('qel_core:badFile', @() qel_read_info (f), k{1});
    e2e_expect_failure ('qel_core:badFile', @() qel_read_raw (f, 'compensation', 0), k{1});
  end
  % MNE-Python cannot apply grade 0 to data without MEG channels (it has no
  % grade to start from); they are read as they are.
  raw = qel_read_raw (F.eeg_only, 'compensation', 0);
  same (raw, qel_read_raw (F.eeg_only), 'eeg_only at grade 0');
end

function msg = failure (fn)
  msg = '';
  try
    fn ();
  catch err
    msg = err.message;
    assert (strcmp (err.identifier, 'qel_core:noCompensation'), '%s: %s', err.identifier, msg);
  end
  assert (~isempty (msg), '%s did not fail', func2str (fn));
end
