function test_family_files ()
%TEST_FAMILY_FILES  Source estimates, w files and labels against MNE-Python.
%  The files of tests/mne/make_family_fixtures.py (written by MNE-Python,
%  and those of ../shared/fiff-files, skipped when absent) read by
%  qel_read_stc, qel_read_w and qel_read_label: every field MNE-Python's
%  object has, by class, shape and value, bit for bit; a file MNE-Python
%  refuses gives a qel_core: error (annotations: .fif, .txt and .csv).
%  Each file read is written back by qel_write_stc, qel_write_w,
%  qel_write_label, ... and checked by tests/mne/check_family_written.py:
%  MNE-Python's bytes, read back by MNE-Python.  Then the writers'
%  refusals and the safety of the target; MNE-Python's own annotation
%  text files that its reader gets wrong (check_text_forms); damaged
%  copies.
  d = e2e_family_fixture_dir ();
  cases = e2e_manifest (d);
  out = tempname ();
  mkdir (out);
  cleanup = onCleanup (@() confirm_rmdir (out));
  written = struct ('kind', {}, 'src', {}, 'out', {}, 'fault', {});
  nshared = 0;
  for c = 1:numel (cases)
    [name, kind, rel] = cases{c}{:};
    M = load (fullfile (d, [name, '.mat']));
    F = fullfile (d, rel);
    nshared = nshared + strncmp (name, 'shared_', 7);
    read = reader (kind, M);
    if strncmp (kind, 'error_', 6)
      e2e_expect_failure ('qel_core:', @() read (F), name);
      fprintf ('test_family_files: %-24s refused, as MNE-Python refuses it (%s)\n', name, M.err);
      continue;
    end
    got = read (F);
    check_fields (name, got, M);
    fault = '';
    if any (strcmp (name, {'norh'}))
      fault = 'it writes every row again into the empty right hemisphere''s file';
    end
    if isfield (M, 'return_all')
      continue;                               % one transform is written, not a list
    end
    written(end + 1) = struct ('kind', kind, 'src', F, 'out', [name, out_suffix(kind, got, rel)], 'fault', fault); %#ok<AGROW>
    write_back (kind, fullfile (out, written(end).out), got);
  end
  if nshared == 0
    e2e_skip ('test_family_files', 'the files of ../shared/fiff-files (absent)');
  end
  fid = fopen (fullfile (out, 'manifest.json'), 'w');
  fwrite (fid, jsonencode (written), 'char');
  fclose (fid);
  script = fullfile (e2e_dirs (), 'tests', 'mne', 'check_family_written.py');
  [status, text] = system (sprintf ('/usr/bin/python3 "%s" "%s" 2>&1', script, out));
  assert (status == 0, 'MNE-Python disagrees:\n%s', text);
  fprintf ('%s', text);
  check_writer_errors (out);
  check_text_forms (d, out);
  check_damage (d, out);
  fprintf ('test_family_files: %d cases read as MNE-Python reads them, %d written as it writes them\n', ...
           numel (cases), numel (written));
end

function f = reader (kind, M)
  switch strrep (kind, 'error_', '')
    case 'proj'
      f = @(F) proj_rows (qel_read_proj (F));
    case 'annot'
      f = @qel_read_annotations;
    case 'cov'
      f = @(F) cov_rows (qel_read_cov (F));
    case 'trans'
      f = @qel_read_trans;
      if isfield (M, 'return_all')
        f = @(F) all_trans (qel_read_trans (F, 'return_all', true));
      end
    case 'stc'
      f = @qel_read_stc;
    case 'w'
      f = @qel_read_w;
    case 'label'
      f = @qel_read_label;
  end
end

function r = all_trans (T)
  % A struct array as MNE-Python's list is saved: rows and a 4 x 4 x n.
  assert (isstruct (T) && size (T, 1) == 1, 'return_all: not a 1 x n struct array');
  r = struct ('from', [T.from], 'to', [T.to], 'trans', cat (3, T.trans));
end

function r = proj_rows (p)
  % Projectors as MNE-Python's list is saved: a row or a cell per field.
  assert (isstruct (p) && (size (p, 1) == 1 || isempty (p)), 'projectors: not a 1 x n struct array');
  assert (all (arrayfun (@(x) islogical (x.active), p)), 'projectors: active is not logical');
  r = struct ('desc', {{p.desc}}, 'kind', [p.kind], 'active', double ([p.active]), ...
              'col_names', {{p.col_names}}, 'data', {{p.data}}, 'explained_var', {{p.explained_var}}, 'projs', p);
  if isempty (p)
    [r.kind, r.active] = deal (zeros (1, 0));
    [r.desc, r.col_names, r.data, r.explained_var] = deal (cell (1, 0));
  end
end

function c = cov_rows (c)
  % A covariance with its flags and projectors as MNE-Python's are saved.
  assert (islogical (c.diag), 'cov.diag is not logical');
  c.diag = double (c.diag);
  c.cov = c;
  c.projs = proj_rows (c.projs);
end

function s = out_suffix (kind, got, rel)
  s = '';
  switch kind
    case 'label'
      s = ['-', got.hemi, '.label'];
    case 'trans'
      s = '-trans.fif';
    case 'proj'
      s = '-proj.fif';
    case 'annot'
      s = '-annot.fif';
      if any (strcmp (rel(end - 3:end), {'.txt', '.csv'}))
        s = ['-annot', rel(end - 3:end)];
      end
    case 'cov'
      s = '-cov.fif';
  end
end

function write_back (kind, F, got)
  switch kind
    case 'stc'
      qel_write_stc (F, got);
    case 'w'
      qel_write_w (F, got);
    case 'label'
      qel_write_label (F, got);
    case 'trans'
      qel_write_trans (F, got);
    case 'proj'
      qel_write_proj (F, got.projs);
    case 'cov'
      qel_write_cov (F, got.cov);
    case 'annot'
      qel_write_annotations (F, got);
      assert (isequal (qel_read_annotations (F), got), '%s: qel_read_annotations reads back something else', F);
  end
end

function check_fields (name, got, M)
  % Every field MNE-Python gave, by class, shape and value.
  keys = setdiff (fieldnames (M), {'kind_of_case', 'vertices_class', 'data_class', 'return_all'});
  for k = 1:numel (keys)
    key = keys{k};
    assert (isfield (got, key) || isfield (got, strrep (key, '_utf8', '')), '%s: no field %s', name, key);
    want = M.(key);
    if isfield (got, key)
      have = got.(key);
    end
    if ischar (want) && isempty (want)
      want = '';
    end
    if numel (key) > 5 && strcmp (key(end - 4:end), '_utf8')
      % Text beyond ASCII as its bytes: a .mat file's text is not UTF-8.
      key = key(1:end - 5);
      have = got.(key);
      if ~iscell (want) && isempty (want) && ~isa (want, 'uint8')
        assert (isnumeric (have) && isempty (have), '%s.%s: not [], as MNE-Python''s None', name, key);
        continue;
      elseif ~iscell (want)
        [want, have] = deal ({want}, {have});
      end
      for j = 1:numel (want)
        assert (isequal (uint8 (have{j}), reshape (uint8 (want{j}), 1, [])), '%s.%s: ''%s'', MNE''s ''%s''', ...
                name, key, have{j}, char (want{j}));
      end
    elseif isstruct (want)
      check_fields ([name, '.', key], have, want);
    elseif iscell (want)
      assert (iscell (have) && isequal (size (have), size (want)), '%s.%s: a %s %s, MNE''s a cell %s', name, ...
              key, class (have), mat2str (size (have)), mat2str (size (want)));
      for j = 1:numel (want)
        same (sprintf ('%s.%s{%d}', name, key, j), have{j}, want{j});
      end
    else
      same ([name, '.', key], have, want);
    end
  end
  if isfield (M, 'tstep')
    assert (isempty (got.subject), '%s: subject is not []', name);
  end
end

function same (what, have, want)
  if iscell (want)
    assert (iscell (have) && numel (have) == numel (want), '%s: a %s of %d, MNE''s a cell of %d', what, ...
            class (have), numel (have), numel (want));
    for j = 1:numel (want)
      same (sprintf ('%s{%d}', what, j), have{j}, want{j});
    end
    return;
  end
  if ischar (want)
    assert (ischar (have) && strcmp (have, want), '%s: ''%s'', MNE''s ''%s''', what, have, want);
    return;
  end
  if isempty (want) && size (want, 1) == 1 && size (have, 1) == 1
    want = zeros (1, 0);                      % MNE's empty row
  end
  assert (isa (have, 'double') && isreal (have), '%s: class %s, MNE''s double', what, class (have));
  assert (isequal (size (have), size (want)), '%s: shape %s, MNE''s %s', what, mat2str (size (have)), ...
          mat2str (size (want)));
  bits = @(x) typecast (x(:), 'uint64');
  assert (isequal (bits (have), bits (double (want))), '%s: values differ from MNE''s (largest %g)', what, ...
          max (abs (have(:) - want(:))));
end

function check_writer_errors (d)
  % Refused before any file is made; an existing file kept.
  stc = struct ('data', [1; 2; 3], 'vertices', {{[0, 5], 7}}, 'tmin', 0, 'tstep', 0.01);
  vol = struct ('data', [1, 2; 3, 4], 'vertices', {{[1, 2]}}, 'tmin', 0, 'tstep', 0.01);
  lab = struct ('vertices', [1, 4], 'pos', zeros (2, 3), 'values', [0, 1], 'hemi', 'lh', 'comment', 'c');
  tr = struct ('from', 4, 'to', 5, 'trans', [0, 1, 0, 0.01; -1, 0, 0, 0; 0, 0, 1, 0.5; 0, 0, 0, 1]);
  tf = fullfile (d, 'refused-trans.fif');
  pr = struct ('desc', 'p', 'kind', 1, 'active', false, 'col_names', {{'A', 'B', 'C'}}, 'data', [1, 0, 0], ...
               'explained_var', []);
  pf = fullfile (d, 'refused-proj.fif');
  an = struct ('onset', 2, 'duration', 0.5, 'description', {{'BAD'}}, 'ch_names', {{{}}}, 'orig_time', []);
  af = fullfile (d, 'refused-annot.fif');
  cv = struct ('data', [2, 1; 1, 3], 'names', {{'A', 'B'}}, 'bads', {{}}, 'nfree', 3, 'projs', []);
  cf = fullfile (d, 'refused-cov.fif');
  tf2 = fullfile (d, 'made-trans.fif');
  qel_write_trans (tf2, tr);
  f = fullfile (d, 'keep');
  qel_write_stc (f, stc);
  before = e2e_read_bytes ([f, '-lh.stc']);
  bad = {
    'qel_core:fileExists',  @() qel_write_stc (f, stc)
    'qel_core:badValue',    @() qel_write_stc (f, setfield (stc, 'vertices', {[0, -1], 7}), 'overwrite', true)
    'qel_core:badValue',    @() qel_write_stc (f, setfield (stc, 'vertices', {[0, 2^32], 7}), 'overwrite', true)
    'qel_core:badValue',    @() qel_write_stc (f, setfield (stc, 'vertices', {[0, 1.5], 7}), 'overwrite', true)
    'qel_core:badArgument', @() qel_write_stc (f, setfield (stc, 'data', [1; 2]), 'overwrite', true)
    'qel_core:badArgument', @() qel_write_stc (f, setfield (stc, 'data', [1; 2; 3i]), 'overwrite', true)
    'qel_core:badArgument', @() qel_write_stc (f, setfield (stc, 'tmin', NaN), 'overwrite', true)
    'qel_core:badArgument', @() qel_write_stc (f, setfield (stc, 'kind', 'volume'), 'overwrite', true)
    'qel_core:badArgument', @() qel_write_stc (f, rmfield (stc, 'tstep'), 'overwrite', true)
    'qel_core:badArgument', @() qel_write_stc (f, stc, 'overwrite', 'yes')
    'qel_core:badArgument', @() qel_write_stc (f)
    'qel_core:badArgument', @() qel_write_w (f, vol, 'overwrite', true)
    'qel_core:badValue',    @() qel_write_w (f, setfield (stc, 'vertices', {[0, 2^24], 7}), 'overwrite', true)
    'qel_core:fileOpen',    @() qel_write_stc (fullfile (d, 'absent', 'x'), stc)
    'qel_core:badArgument', @() qel_write_label (f, setfield (lab, 'hemi', 'both'))
    'qel_core:badValue',    @() qel_write_label (f, setfield (lab, 'vertices', [4, 1]))
    'qel_core:badValue',    @() qel_write_label (f, setfield (lab, 'comment', sprintf ('a\nb')))
    'qel_core:badArgument', @() qel_write_label (f, setfield (lab, 'pos', zeros (3, 3)))
    'qel_core:badArgument', @() qel_write_label (f, rmfield (lab, 'values'))
    'qel_core:fileExists',  @() qel_write_trans ([f, '-lh.stc'], tr)
    'qel_core:badValue',    @() qel_write_trans (tf, setfield (tr, 'trans', zeros (4)))
    'qel_core:badValue',    @() qel_write_trans (tf, setfield (tr, 'trans', eye (3)))
    'qel_core:badValue',    @() qel_write_trans (tf, setfield (tr, 'trans', [eye(3), [NaN; 0; 0]; 0, 0, 0, 1]))
    'qel_core:badValue',    @() qel_write_trans (tf, setfield (tr, 'from', 2.5))
    'qel_core:badArgument', @() qel_write_trans (tf, rmfield (tr, 'to'))
    'qel_core:badArgument', @() qel_read_trans (tf, 'return_all', 'yes')
    'qel_core:notFiff',     @() qel_read_trans ([f, '-lh.stc'])
    'qel_core:badArgument', @() qel_write_proj (pf, setfield (pr, 'data', [1, 2]))
    'qel_core:badArgument', @() qel_write_proj (pf, setfield (pr, 'data', [1, NaN, 0]))
    'qel_core:badArgument', @() qel_write_proj (pf, setfield (pr, 'explained_var', 'x'))
    'qel_core:badArgument', @() qel_write_proj (pf, setfield (pr, 'kind', 1.5))
    'qel_core:badArgument', @() qel_write_proj (pf, rmfield (pr, 'active'))
    'qel_core:badValue',    @() qel_write_proj (pf, setfield (pr, 'desc', char ([230, 151, 165])))
    'qel_core:notFiff',     @() qel_read_proj ([f, '-lh.stc'])
    'qel_core:badArgument', @() qel_write_cov (cf, setfield (cv, 'data', ones (2, 3)))
    'qel_core:badArgument', @() qel_write_cov (cf, setfield (cv, 'names', {'A'}))
    'qel_core:badArgument', @() qel_write_cov (cf, setfield (cv, 'nfree', 1.5))
    'qel_core:badArgument', @() qel_write_cov (cf, setfield (cv, 'eig', [1, 2]))
    'qel_core:badArgument', @() qel_write_cov (cf, setfield (setfield (cv, 'eig', 1), 'eigvec', [1, 2, 3]))
    'qel_core:badArgument', @() qel_write_cov (cf, setfield (cv, 'projs', 7))
    'qel_core:badArgument', @() qel_write_cov (cf, rmfield (cv, 'bads'))
    'qel_core:noCovariance', @() qel_read_cov (tf2)
    'qel_core:badArgument', @() qel_write_annotations (fullfile (d, 'a.txt'), setfield (an, 'description', {'a,b'}))
    'qel_core:badArgument', @() qel_write_annotations (fullfile (d, 'a.txt'), setfield (an, 'description', {'a #1'}))
    'qel_core:badArgument', @() qel_write_annotations (fullfile (d, 'a.txt'), setfield (an, 'description', {' a'}))
    'qel_core:badArgument', @() qel_write_annotations (fullfile (d, 'a.txt'), setfield (an, 'description', {sprintf('a\nb')}))
    'qel_core:badArgument', @() qel_write_annotations (fullfile (d, 'a.txt'), setfield (an, 'description', {char([99, 97, 102, 233])}))
    'qel_core:badArgument', @() qel_write_annotations (fullfile (d, 'a.txt'), setfield (an, 'ch_names', {{'MEG 0111'}}))
    'qel_core:badArgument', @() qel_write_annotations (fullfile (d, 'a.csv'), struct ('onset', [], 'duration', [], 'description', {{}}, 'ch_names', {{}}, 'orig_time', []))
    'qel_core:badArgument', @() qel_write_annotations (fullfile (d, 'a.csv'), setfield (an, 'onset', 1e10))
    'qel_core:badArgument', @() qel_write_annotations (af, setfield (an, 'duration', -1))
    'qel_core:badArgument', @() qel_write_annotations (af, rmfield (an, 'orig_time'))
    'qel_core:badArgument', @() qel_write_annotations (af, setfield (an, 'onset', [1, 2]))
  };
  for j = 1:size (bad, 1)
    e2e_expect_failure (bad{j, 1}, bad{j, 2});
    assert (isequal (e2e_read_bytes ([f, '-lh.stc']), before), '%s changed the target', func2str (bad{j, 2}));
  end
  % One of two files taken: neither is written (all or none).
  g = fullfile (d, 'half');
  qel_write_stc (g, setfield (stc, 'data', [4; 5; 6]));
  delete ([g, '-lh.stc']);
  rh = e2e_read_bytes ([g, '-rh.stc']);
  e2e_expect_failure ('qel_core:fileExists', @() qel_write_stc (g, stc));
  assert (~exist ([g, '-lh.stc'], 'file') && isequal (e2e_read_bytes ([g, '-rh.stc']), rh), ...
          'a refused pair left a file changed or made');
  qel_write_stc (f, setfield (stc, 'data', [7; 8; 9]), 'overwrite', true);
  assert (isequal (qel_read_stc ([f, '-rh.stc']).data, [7; 8; 9]), 'overwrite did not replace the files');
  % Written as MNE-Python names them: a volume estimate -vl unless so named.
  qel_write_stc (fullfile (d, 'v'), vol);
  qel_write_stc (fullfile (d, 'v2-vol.stc'), vol);
  qel_write_label (fullfile (d, 'lhname'), lab);
  assert (exist (fullfile (d, 'v-vl.stc'), 'file') && exist (fullfile (d, 'v2-vol.stc'), 'file') ...
          && exist (fullfile (d, 'lhname.label'), 'file'), 'files not named as MNE-Python names them');
  assert (~exist (tf, 'file') && ~exist (pf, 'file') && ~exist (af, 'file') && ~exist (cf, 'file') ...
          && ~exist (fullfile (d, 'a.txt'), 'file') && ~exist (fullfile (d, 'a.csv'), 'file'), 'a refused file was written');
  % A full covariance is written as its lower triangle, as MNE-Python writes it.
  qel_write_cov (cf, setfield (cv, 'data', [2, 9; 1, 3]));
  back = qel_read_cov (cf);
  assert (isequal (back.data, [2, 1; 1, 3]) && ~back.diag && isequal (back.nfree, 3), 'a full covariance read back otherwise');
  qel_write_cov (cf, setfield (cv, 'data', [2, 3]), 'overwrite', true);
  back = qel_read_cov (cf);
  assert (isequal (back.data, [2, 3]) && back.diag, 'a diagonal covariance read back otherwise');
  % Annotations out of order are written in MNE-Python's order.
  qel_write_annotations (af, struct ('onset', [3, 1, 1], 'duration', [0, 2, 1], 'description', {{'c', 'b', 'a'}}, ...
                                     'ch_names', {{{}, {}, {}}}, 'orig_time', []));
  B = qel_read_annotations (af);
  assert (isequal (B.description, {'a', 'b', 'c'}) && isequal (B.onset, [1, 1, 3]), 'annotations not sorted');
  % A name without -trans.fif: written, with MNE-Python's warning.
  lastwarn ('');
  qel_write_trans (fullfile (d, 'odd.fif'), tr);
  [~, id] = lastwarn ();
  assert (strcmp (id, 'qel_core:fileName') && isequal (qel_read_trans (fullfile (d, 'odd.fif')).from, 4), ...
          'a transform named odd.fif: warning ''%s''', id);
  left = dir (fullfile (d, '.*.qel-part'));
  assert (isempty (left), 'temporary files left behind: %s', strjoin ({left.name}, ' '));
end

function check_text_forms (d, out)
  % MNE-Python's own text files that its reader gets wrong, read as
  % written: orig_time of a whole second (MNE: none), one annotation
  % with channels (MNE: an error), text beyond ASCII (MNE: an error),
  % a .csv file of no rows (MNE: an error) or whose times have no
  % fraction (MNE: no orig_time).  Those of them ours writes, read back
  % by MNE-Python with orig_time (ours writes the fraction).
  e = cell (1, 0);
  cases = {
    % file               onset        duration    orig_time     description                 ch_names
    'whole-annot.txt',   [1, 2.5],    [0, 1],     [1e9, 0],     {'a', 'b'},                 {e, e}
    'one-annot.txt',     1,           0.5,        [],           {'a'},                      {{'X', 'Y'}}
    'latin1-annot.txt',  2,           0.5,        [],           {char([99, 97, 102, 233])}, {e}
    'utf8-annot.txt',    2,           0.5,        [],           {char([99, 97, 102, 195, 169])}, {e}
    'empty-annot.csv',   zeros(1, 0), zeros(1, 0), [],          cell(1, 0),                 cell(1, 0)
    'whole-annot.csv',   [0, 1],      [0, 1],     [1e9 + 1, 0], {'a', 'b'},                 {e, e}
    'dates-annot.csv',   [0, 86400],  [0, 1],     [0, 0],       {'a', 'b'},                 {e, e}
  };
  for j = 1:size (cases, 1)
    [file, onset, dur, orig, desc, chn] = cases{j, :};
    F = fullfile (d, file);
    if ~exist (F, 'file')
      e2e_skip ('test_family_files', sprintf ('%s (absent: MNE-Python''s .csv files need pandas)', file));
      continue;
    end
    A = qel_read_annotations (F);
    want = struct ('onset', onset, 'duration', dur, 'description', {desc}, 'ch_names', {chn}, 'orig_time', orig);
    assert (isequal (A, want), '%s: read otherwise than written', file);
    if any (strcmp (file, {'whole-annot.txt', 'whole-annot.csv', 'dates-annot.csv'}))
      G = fullfile (out, ['ours-', file]);
      qel_write_annotations (G, A);
      script = ['import sys, mne; from mne.utils import _dt_to_stamp; a = mne.read_annotations(sys.argv[1]); ', ...
                'print(list(_dt_to_stamp(a.orig_time)), list(a.onset))'];
      [status, text] = system (sprintf ('/usr/bin/python3 -c "%s" "%s" 2>&1', script, G));
      wanted = sprintf ('[%d, %d] [%s]', orig, strjoin (arrayfun (@(x) sprintf ('%.1f', x), onset, 'UniformOutput', false), ', '));
      assert (status == 0 && strcmp (strtrim (text), wanted), '%s: MNE-Python reads ours as %s, not %s', G, text, wanted);
    end
  end
  % Onsets as numbers in a .csv file: MNE-Python takes them for
  % nanoseconds after a warning that says milliseconds; refused.
  F = fullfile (d, 'numbers-annot.csv');
  if exist (F, 'file')
    e2e_expect_failure ('qel_core:unsupported', @() qel_read_annotations (F));
  end
  fprintf ('test_family_files: MNE-Python''s text annotation files its reader gets wrong, read as written\n');
end

function check_damage (d, out)
  % Cut and flipped copies: read, or a qel_core: error; never another.
  files = {'surf-lh.stc', 'surf-rh.stc', @qel_read_stc; 'surfw-lh.w', 'surfw-rh.w', @qel_read_w; ...
           'made-rh.label', '', @qel_read_label; 'made-annot.txt', '', @qel_read_annotations};
  if exist (fullfile (d, 'made-annot.csv'), 'file')
    files(end + 1, :) = {'quoted-annot.csv', '', @qel_read_annotations};
  end
  rand ('seed', 34);
  n = 0;
  for f = 1:size (files, 1)
    B = e2e_read_bytes (fullfile (d, files{f, 1}));
    [~, stem, ext] = fileparts (files{f, 1});
    F = fullfile (out, ['damaged', stem(end - 2:end), ext]);
    if ~isempty (files{f, 2})
      copyfile (fullfile (d, files{f, 2}), fullfile (out, ['damaged', strrep(stem(end - 2:end), 'lh', 'rh'), ext]));
    end
    cuts = unique ([0:min(40, numel (B)), round(linspace (0, numel (B) - 1, 20))]);
    for k = 1:numel (cuts) + 60
      if k <= numel (cuts)
        X = B(1:cuts(k));
      else
        X = B;
        at = ceil (rand (1, 3) * numel (B));
        X(at) = uint8 (floor (rand (1, 3) * 256));
      end
      fid = fopen (F, 'w');
      fwrite (fid, X, 'uint8');
      fclose (fid);
      try
        files{f, 3} (F);
      catch err
        assert (strncmp (err.identifier, 'qel_core:', 9), '%s damaged (%d): %s (%s)', files{f, 1}, k, ...
                err.message, err.identifier);
      end
      n = n + 1;
    end
  end
  fprintf ('test_family_files: %d damaged copies read or refused with qel_core: errors\n', n);
end

function confirm_rmdir (d)
  confirm_recursive_rmdir (false);
  rmdir (d, 's');
end
