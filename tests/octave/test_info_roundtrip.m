function test_info_roundtrip ()
%TEST_INFO_ROUNDTRIP  The whole measurement info, read and written back.
%  For MNE-written fixtures with every item of the info set (and one with
%  a single channel), and for the real recordings of ../shared/fiff-samples
%  when there: qel_read_info must give what MNE-Python's Info holds (by
%  class, shape and value; tests/mne/make_info_fixtures.py), and
%  qel_write_raw of the recording (an evoked file's info in zeros) must
%  write the tags MNE-Python's save writes, byte for byte but for the
%  machine ids (tests/mne/check_info_block.py: the whole file, or the info
%  part for an evoked file's info).
%  MNE-Python reads ours back with no new warning, and so do we.  Picking
%  channels (qel_epochs' picks) keeps of the compensation matrices, the
%  custom reference flag and the bad channels what mne.pick_info keeps.
%  Items not as qel_read_info gives them are refused, and no file is left.
  d = e2e_generated_dir ('make_info_fixtures.py', 'info_fixtures', 'manifest.txt');
  [src, ~] = e2e_dirs ();
  checker = fullfile (src, 'tests', 'mne', 'check_info_block.py');
  lines = strsplit (strtrim (fileread (fullfile (d, 'manifest.txt'))), "\n");
  if ~any (strncmp (lines, 'erm ', 4))
    e2e_skip ('test_info_roundtrip', 'the real recordings: ../shared/fiff-samples is absent');
  end
  out = tempname ();
  mkdir (out);
  cleanup = onCleanup (@() rmdir (out, 's'));
  for j = 1:numel (lines)
    w = strsplit (lines{j}, ' ');
    [name, F, bs, mode] = deal (w{1}, w{2}, str2double (w{3}), w{4});
    info = qel_read_info (F);
    M = load (fullfile (d, [name, '.mat']));
    same (info, M.info, name);

    target = fullfile (out, [name, '_raw.fif']);
    if strcmp (name, 'rich')
      target = [target, '.gz'];            % the compressed road too
    end
    if strcmp (name, 'ave')
      raw = struct ('data', zeros (info.nchan, 1000), 'info', info);
    else
      raw = qel_read_raw (F);
    end
    qel_write_raw (target, raw, 'buffer_size_sec', bs);
    [status, text] = system (sprintf ('/usr/bin/python3 "%s" "%s" "%s" %s %s 2>&1', checker, target, F, ...
                                      w{3}, mode));
    if status ~= 0
      error ('test_info_roundtrip: %s: the written file is not MNE-Python''s:\n%s', name, text);
    end
    % The file id is new.
    back = qel_read_info (target);
    for f = reshape (setdiff (fieldnames (M.info), {'file_id', 'coord_frame'}), 1, [])
      if ~isequaln (back.(f{1}), info.(f{1}))
        error ('test_info_roundtrip: %s: qel_read_info of the written file gives another %s', name, f{1});
      end
    end
  end

  bad_items (out);
  for p = strsplit (strtrim (fileread (fullfile (d, 'picks.txt'))), "\n")
    P = load (fullfile (d, ['pick_', p{1}, '.mat']));
    first = qel_read_info (P.file).first_samp;
    % Raw.save (picks=) picks its info so too.
    target = fullfile (out, [p{1}, '_raw.fif']);
    qel_write_raw (target, qel_read_raw (P.file), 'picks', P.picks);
    try
      ep = qel_epochs (P.file, [first + 50, 0, 1], 0, 0.01, 'picks', P.picks, 'baseline', [], ...
                       'reject_by_annotation', false, 'proj', false);
      picked = ep.info;
    catch err
      % A pick that a projector leaves no dimension of: mne.Epochs refuses
      % it too, so the written file's info is compared instead.
      if ~strcmp (err.identifier, 'qel_core:projNoComponents')
        rethrow (err);
      end
      picked = qel_read_info (target);
    end
    compare (picked.comps, P.comps, [p{1}, ': comps']);
    compare (picked.custom_ref_applied, P.custom_ref_applied, [p{1}, ': custom_ref_applied']);
    compare (picked.bads, P.bads, [p{1}, ': bads']);
    [status, text] = system (sprintf ('/usr/bin/python3 "%s" "%s" "%s" 1 info "%s" 2>&1', checker, target, ...
                                      P.file, strjoin (P.picks, ',')));
    if status ~= 0
      error ('test_info_roundtrip: %s: the written file is not MNE-Python''s:\n%s', p{1}, text);
    end
  end
end

function bad_items (out)
  info = qel_create_info ({'EEG 001', 'STI 014'}, 100, {'eeg', 'stim'});
  raw = struct ('data', zeros (2, 10), 'info', info);
  cases = {
    'experimenter', 5
    'description', {'a'}
    'proj_id', 1.5
    'gantry_angle', 'x'
    'custom_ref_applied', [1, 1]
    'meas_id', struct('version', 1, 'machid', 0, 'secs', 0, 'usecs', 0)
    'ctf_head_t', eye(4)
    'subject_info', struct('birthday', [1980, 2])
    'subject_info', struct('sex', 1.5)
    'device_info', struct('model', 'x')
    'helium_info', struct('he_level_raw', 1)
    'events', struct('list', [1; 0; 1])
    'events', {{struct('list', [1.5; 0; 1])}}
    'hpi_meas', {{struct('nchan', 2 ^ 31)}}
    'proc_history', {{1}}
  };
  for k = 1:size (cases, 1)
    r = raw;
    r.info.(cases{k, 1}) = cases{k, 2};
    f = fullfile (out, sprintf ('bad%d_raw.fif', k));
    e2e_expect_failure ('qel_core:badArgument', @() qel_write_raw (f, r), sprintf ('info.%s case %d', cases{k, 1}, k));
    assert (~exist (f, 'file') && isempty (dir (fullfile (out, '.*qel-part'))), 'bad case %d left a file', k);
  end
end

function same (info, ref, name)
  % The items MNE-Python's Info has beyond the first ones, and the frame
  % of each channel.
  for f = reshape (fieldnames (ref), 1, [])
    k = f{1};
    if strcmp (k, 'coord_frame')
      compare ([info.chs.coord_frame], ref.coord_frame, [name, ': chs.coord_frame']);
    elseif strcmp (k, 'maxshield')
      if ~islogical (info.maxshield) || info.maxshield ~= logical (ref.maxshield)
        error ('test_info_roundtrip: %s: maxshield is %d, MNE-Python''s %d', name, info.maxshield, ref.maxshield);
      end
    else
      if ~isfield (info, k)
        error ('test_info_roundtrip: %s: info has no %s', name, k);
      end
      compare (info.(k), ref.(k), [name, ': ', k]);
    end
  end
end

function compare (a, b, where)
  % a is ours, b MNE's as make_info_fixtures.py saved it.
  fail = @(why) error ('test_info_roundtrip: %s: %s', where, why);
  if isstruct (b)
    if ~isstruct (a)
      fail (sprintf ('a %s, MNE-Python''s a struct', class (a)));
    end
    fa = sort (fieldnames (a));
    fb = sort (fieldnames (b));
    if ~isequal (fa, fb)
      fail (sprintf ('fields {%s}, MNE-Python''s {%s}', strjoin (fa', ','), strjoin (fb', ',')));
    end
    if numel (b) == 1 && numel (a) ~= 1
      fail (sprintf ('%d structs, MNE-Python''s one', numel (a)));
    end
    for f = reshape (fb, 1, [])
      compare (a.(f{1}), b.(f{1}), [where, '.', f{1}]);
    end
  elseif iscell (b)
    if isstruct (a)
      a = num2cell (a);       % a list of MNE's points is our struct array
    end
    if ~iscell (a) || numel (a) ~= numel (b) || (~isempty (b) && ~isequal (size (a), size (b)))
      fail (sprintf ('%s %s, MNE-Python''s a cell %s', class (a), mat2str (size (a)), mat2str (size (b))));
    end
    for k = 1:numel (b)
      compare (a{k}, b{k}, sprintf ('%s{%d}', where, k));
    end
  elseif ischar (b)
    if ~ischar (a) || ~strcmp (a, b)
      fail (sprintf ('''%s'', MNE-Python''s ''%s''', disp_text (a), b));
    end
  else
    if ~(isnumeric (a) || islogical (a)) || ~isequal (size (a), size (b)) || issparse (a) ~= issparse (b)
      fail (sprintf ('%s %s, MNE-Python''s %s %s', class (a), mat2str (size (a)), class (b), mat2str (size (b))));
    end
    a = double (a);
    b = double (b);
    if ~isequaln (a, b)
      fail (sprintf ('differs by %g', max (abs (a(:) - b(:)))));
    end
  end
end

function s = disp_text (a)
  if ischar (a)
    s = a;
  else
    s = sprintf ('%s %s', class (a), mat2str (size (a)));
  end
end
