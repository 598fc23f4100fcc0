function test_annotations ()
%TEST_ANNOTATIONS  qel_read_annotations against MNE-Python on the files of
%  tests/mne/make_epochs_fixtures.py (raw files with annotations before,
%  across, inside and after the data, ties (some made by the crop),
%  channel lists, orig_time equal to, other than or without the
%  measurement date, no date at all, data skips, a split set with
%  annotations in both parts and skips in both, an MNE-written split set,
%  one channel, -annot.fif files, descriptions with NULs) and the real
%  recordings of ../shared/fiff-samples (skipped when absent): every field
%  by class, shape and value, by name, from the bytes in memory and (two
%  recordings) gzipped; qel_read_raw's annotations of the recordings too;
%  ties with a NaN duration.
  d = e2e_epochs_fixture_dir ();
  cases = e2e_manifest (d);
  nreal = 0;
  for c = 1:numel (cases)
    k = cases{c};
    if ~strcmp (k{2}, 'annot')
      continue;
    end
    fif = e2e_epochs_path (d, k{3});
    if ~exist (fif, 'file')
      e2e_skip ('test_annotations', sprintf ('%s (%s is absent)', k{1}, fif));
      continue;
    end
    nreal = nreal + strncmp (k{1}, 'real_', 5);
    M = load (fullfile (d, [k{1}, '.mat']));
    A = qel_read_annotations (fif);
    check (k{1}, A, M);
    if isempty (regexp (fif, '(annot\.fif|-epo\.fif)$', 'once'))
      % A recording's annotations in qel_read_raw are the same.
      check ([k{1}, ' (qel_read_raw)'], getfield (qel_read_raw (fif, 'stop', 1), 'annotations'), M);
    end
    if isempty (strfind (k{1}, 'split')) && ~strcmp (k{1}, 'an_saved')
      assert (isequal (qel_read_annotations (e2e_read_bytes (fif)), A), '%s: bytes and file roads differ', k{1});
    end
    fprintf ('test_annotations: %-40s agrees with MNE (%d annotations)\n', k{1}, numel (A.onset));
  end
  if nreal == 0
    e2e_skip ('test_annotations', 'the real recordings (../shared/fiff-samples is absent)');
  end
  check_skips (d);
  check_nul (d);
  check_nan (d);
  check_roads (d);
  check_errors (d);
end

function check (name, A, M)
  n = numel (M.onset);
  assert (isequal (fieldnames (A)', {'onset', 'duration', 'description', 'ch_names', 'orig_time'}), ...
          '%s: fields', name);
  assert (strcmp (class (A.onset), 'double') && isequal (size (A.onset), [1, n]), '%s: onset shape', name);
  assert (isequal (A.onset, reshape (M.onset, 1, [])), '%s: onset differs from MNE: %s vs %s', name, ...
          mat2str (A.onset, 17), mat2str (M.onset, 17));
  assert (isequal (size (A.duration), [1, n]) && isequal (A.duration, reshape (M.duration, 1, [])), ...
          '%s: duration differs from MNE: %s vs %s', name, mat2str (A.duration, 17), mat2str (M.duration, 17));
  % Bit for bit, signed zeros included.
  assert (isequal (typecast (A.onset, 'uint64'), typecast (reshape (M.onset, 1, []), 'uint64')), '%s: onset bits', name);
  assert (isequal (typecast (A.duration, 'uint64'), typecast (reshape (M.duration, 1, []), 'uint64')), '%s: duration bits', name);
  assert (iscell (A.description) && isequal (size (A.description), [1, n]), '%s: description shape', name);
  assert (isequal (A.description, e2e_cellrow (M.description)), '%s: description differs from MNE', name);
  assert (iscell (A.ch_names) && isequal (size (A.ch_names), [1, n]), '%s: ch_names shape', name);
  for j = 1:n
    assert (isequal (A.ch_names{j}, e2e_cellrow (M.ch_names{j})), '%s: ch_names{%d} differs from MNE', name, j);
  end
  assert (isequal (A.orig_time, e2e_emptyrow (M.orig_time)), '%s: orig_time differs from MNE', name);
end

function check_skips (d)
  % The skips of the split set: one per part, where the layout puts them
  % (part 1: 1 x 301 samples after 301; part 2: 2 x 200 after 2 x 301).
  A = qel_read_annotations (fullfile (d, 'an_split.fif'));
  info = qel_read_info (fullfile (d, 'an_split.fif'));
  s = strcmp (A.description, 'BAD_ACQ_SKIP');
  fs = info.first_samp;
  assert (isequal (A.onset(s), [fs + 301, fs + 4 * 301 + 602] / info.sfreq), 'an_split: skip onsets');
  assert (isequal (A.duration(s), [301, 400] / info.sfreq), 'an_split: skip durations');
  assert (~any (strcmp (A.description, 'BAD_part2_only')), 'an_split: the second part''s annotations are read');
end

function check_nul (d)
  % Descriptions with NULs, {COLON} and an empty last one; a .mat file
  % cannot hold a NUL, so the list make_epochs_fixtures.py asserts MNE
  % reads is written out here.
  A = qel_read_annotations (fullfile (d, 'an_nul-annot.fif'));
  want = {['x', char(0), 'z'], 'y', '', 'w:v', ''};
  assert (isequal (size (A.description), [1, 5]), 'an_nul: %d descriptions', numel (A.description));
  for j = 1:5
    got = A.description{j};
    assert (ischar (got) && isequal (size (got), [1, numel(want{j})]) && all (got == want{j}), ...
            'an_nul: description %d is %s, MNE reads %s', j, mat2str (double (got)), mat2str (double (want{j})));
  end
end

function check_nan (d)
  % Onsets that tie with a NaN duration among them: sorted by onset, then
  % duration with NaN last, then place, a total order (MNE-Python's sort
  % leaves NaN where the file has it: 'first', 'a', 'n', 'b').
  A = qel_read_annotations (fullfile (d, 'an_nan-annot.fif'));
  assert (isequal (A.description, {'first', 'b', 'a', 'n'}) && isnan (A.duration(4)), ...
          'an_nan: order %s', strjoin (A.description, ', '));
end

function check_roads (d)
  % A recording is opened and walked once: gzipped, it gives what the plain
  % file gives; cut short, it warns once; a split set whose next part is
  % missing fails and leaves no file open.
  tmp = tempname ();
  mkdir (tmp);
  cleanup = onCleanup (@() confirm_recursive_rmdir_off (tmp));
  for f = {'an_raw.fif', 'an_nodate.fif'}
    copyfile (fullfile (d, f{1}), fullfile (tmp, f{1}));
    gzip (fullfile (tmp, f{1}));
    assert (isequal (qel_read_annotations (fullfile (tmp, [f{1}, '.gz'])), qel_read_annotations (fullfile (d, f{1}))), ...
            '%s: the .gz road differs', f{1});
  end

  R = e2e_read_bytes (fullfile (d, 'an_raw.fif'));
  text = evalc ('qel_read_annotations (R(1:end - 1000));');
  n = numel (strfind (text, 'ends inside'));
  assert (n == 1, 'a raw file cut short: %d warnings, not one: %s', n, text);

  copyfile (fullfile (d, 'an_split.fif'), fullfile (tmp, 'an_split.fif'));
  before = fopen ('all');
  e2e_expect_failure ('qel_core:missingSplit', @() qel_read_annotations (fullfile (tmp, 'an_split.fif')));
  left = setdiff (fopen ('all'), before);
  assert (isempty (left), 'a split set without its next part: %d files left open', numel (left));
end

function confirm_recursive_rmdir_off (tmp)
  confirm_recursive_rmdir (false);
  rmdir (tmp, 's');
end

function check_errors (d)
  e2e_expect_failure ('qel_core:noAnnotations', @() qel_read_annotations (fullfile (d, 'epo_one-epo.fif')));
  e2e_expect_failure ('qel_core:notFiff', @() qel_read_annotations (uint8 (1:40)));
  e2e_expect_failure ('qel_core:badArgument', @() qel_read_annotations ({1}));
  e2e_expect_failure ('qel_core:badArgument', @() qel_read_annotations ());
  e2e_expect_failure ('qel_core:fileOpen', @() qel_read_annotations (fullfile (d, 'no_such_raw.fif')));

  % Cut files: every cut of the annotation file inside its annotation block
  % and of the raw file inside its data gives a result or a qel_core error,
  % never an Octave error; a raw file cut in its data keeps its annotations.
  B = e2e_read_bytes (fullfile (d, 'an_file-annot.fif'));
  T = qel_tags (B);
  for cut = unique ([T.pos, T.pos + 7, T.pos + 16, numel(B) - 1])
    if cut < 1 || cut >= numel (B)
      continue;
    end
    try
      state = warning ('off', 'qel_core:truncated');
      qel_read_annotations (B(1:cut));
      warning (state);
    catch err
      warning (state);
      assert (strncmp (err.identifier, 'qel_core:', 9), 'cut at %d: %s (%s)', cut, err.identifier, err.message);
    end
  end
  R = e2e_read_bytes (fullfile (d, 'an_raw.fif'));
  full = qel_read_annotations (R);
  lastwarn ('');
  cutA = qel_read_annotations (R(1:end - 1000));       % warns (shown)
  [~, id] = lastwarn ();
  assert (strcmp (id, 'qel_core:truncated'), 'a raw file cut short: no truncated warning (%s)', id);
  user = ~strcmp (full.description, 'BAD_ACQ_SKIP');
  keep = ~strcmp (cutA.description, 'BAD_ACQ_SKIP');
  assert (numel (cutA.onset) >= 1 && all (ismember (cutA.description(keep), full.description(user))), ...
          'a raw file cut short: annotations lost');

  % A damaged annotation block: as many onsets as ends, but one description.
  bad = B;
  at = T.pos(T.kind == 206);
  bad(at + 17:at + 16 + T.size(T.kind == 206)) = uint8 ('x');
  e2e_expect_failure ('qel_core:badFile', @() qel_read_annotations (bad));

  % An annotation limited to a channel the recording does not have.
  at = strfind (char (R), '"MEG 0113"');
  assert (numel (at) == 1, 'an_raw: %d channel lists naming MEG 0113', numel (at));
  R(at + 5) = uint8 ('9');
  e2e_expect_failure ('qel_core:badFile', @() qel_read_annotations (R));
end
