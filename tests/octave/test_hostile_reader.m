function test_hostile_reader ()
%TEST_HOSTILE_READER  qel_read_raw, qel_read_info, qel_read_evoked and
%  qel_tags on cut and damaged copies of FIFF files, by name and by bytes,
%  in a child Octave (hostile_reader_child) that must survive, finish
%  within its time limit and report no failure.
%
%  The files: small raw and evoked files and a small split set of the
%  sweep's own (hostile_fixture_dir), three of the reader fixtures (one
%  with a tag chain that jumps and a stored directory), and two
%  hostile files made from them (deep nesting, many evoked sets), and files
%  of MNE's other kinds (a transform, projectors, annotations, covariances; swept by
%  qel_tags and their readers, of which each file's own must read it); then,
%  in a second child, split sets whose parts refer back to each other;
%  in a third, a source space, a BEM solution, a forward solution, an
%  ICA and an inverse operator of tests/mne/make_source_fixtures.py with
%  their readers.
%  Damages are drawn with a fixed seed.  QEL_DAMAGE_SCALE=k draws k times
%  as many and sweeps the sample file, every single-file reader fixture
%  and the recordings of the samples folder too (k = 3 takes some 10
%  minutes, k = 10 some 30).
  src = e2e_dirs ();
  scale = str2double (getenv ('QEL_DAMAGE_SCALE'));
  if ~isfinite (scale) || scale <= 0
    scale = 1;
  end
  rd = e2e_reader_fixture_dir ();
  hd = hostile_fixture_dir ();
  files = cell (0, 3);
  if scale > 1
    files(end + 1, :) = {fullfile(src, 'examples', 'data', 'sample_raw.fif'), 'raw', ''};
  end
  for m = manifest (hd)'
    files(end + 1, :) = {fullfile(hd, m{3}), m{2}, fullfile(hd, [m{1}, '.mat'])};
  end
  picked = {'raw_ias', 'evoked-ave', 'raw_jump_dir'};
  for m = manifest (rd)'
    % Split and gzip files read differently by name and by bytes (the
    % name road follows parts and decompresses): they are left out.
    single = isempty (strfind (m{1}, 'split')) && isempty (regexp (m{3}, '\.gz$', 'once'));
    real = strncmp (m{1}, 'real_', 5);
    if single && (any (strcmp (m{1}, picked)) || (scale > 1 && ~real))
      files(end + 1, :) = {fullfile(rd, m{3}), m{2}, ''};
    elseif scale > 1 && real
      if exist (m{3}, 'file')
        files(end + 1, :) = {m{3}, m{2}, ''};
      else
        fprintf ('test_hostile_reader: %s is absent, skipped\n', m{3});
      end
    end
  end
  % MNE's other files, each swept by its own reader and the others of them.
  fd = e2e_family_fixture_dir ();
  family = {'trans_in_block', 'proj', 'annot', 'cov', 'cov_diag'};
  for m = manifest (fd)'
    if any (strcmp (m{1}, family))
      files(end + 1, :) = {fullfile(fd, m{3}), m{2}, ''};
    end
  end
  cols = files';
  list = sprintf ('''%s'', ''%s'', ''%s''; ', cols{:});
  % Files of source modelling: a source space, a BEM solution, a forward
  % solution (its source spaces too), an ICA and an inverse operator.
  md = e2e_source_fixture_dir ();
  models = {'src_vol-src.fif', 'space'; 'bem_three-sol.fif', 'bemsol'; 'fwd_megeeg-fwd.fif', 'fwd'; ...
            'ica_raw-ica.fif', 'ica'; 'inv_fixed-inv.fif', 'inv'};
  mlist = '';
  for m = 1:size (models, 1)
    f = fullfile (md, models{m, 1});
    if exist (f, 'file')
      mlist = [mlist, sprintf('''%s'', ''%s'', ''''; ', f, models{m, 2})]; %#ok<AGROW>
    else
      e2e_skip ('test_hostile_reader', sprintf ('%s (absent: ../shared/fiff-files is needed to make it)', f));
    end
  end
  % The sweep, then split sets whose parts refer back to each other, in a
  % child of their own with a short limit (a reader that follows them
  % round hangs), then the files of source modelling; all run before any
  % failure is raised.
  runs = {'', round(300 * scale), list; ', ''loops''', 30, list; ', ''models''', round(300 * scale), mlist};
  failed = {};
  for r = 1:size (runs, 1)
    if isempty (runs{r, 3})
      continue;
    end
    try
      lines = e2e_run_child ('test_hostile_reader', @(result) sprintf ('hostile_reader_child (''%s'', {%s}, %g%s)', ...
                                                                      result, runs{r, 3}, scale, runs{r, 1}), runs{r, 2});
      fprintf ('%s\n', lines{:});
    catch err
      failed{end + 1} = err.message;
    end
  end
  if ~isempty (failed)
    error ('%s', strjoin (failed, sprintf ('\n')));
  end
end

function rows = manifest (d)
  % NAME KIND FILE per line, as a n x 3 cell.
  t = regexp (fileread (fullfile (d, 'manifest.txt')), '(\S+) (\S+) ([^\n]+)', 'tokens');
  rows = reshape ([t{:}], 3, [])';
end
