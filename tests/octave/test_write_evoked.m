function test_write_evoked ()
%TEST_WRITE_EVOKED  qel_write_evoked: evoked files as mne.write_evokeds writes them.
%  tests/mne/make_evoked_write_fixtures.py has MNE-Python write evoked
%  files of made-up infos, of the average of epochs of a recording (with
%  the baseline (None, 0) and with none, which the evoked carry) and of
%  a real evoked file and of MNE's own baseline-corrected files read again
%  (the stored baseline written back); each is built here from the same
%  input (qel_epochs and qel_average for the epochs, qel_read_evoked for
%  the files read again) and written, and the two files must be equal byte for byte
%  but for the machine ids, the real file's info too.  qel_read_evoked of ours gives
%  what read_evokeds gives of MNE's file, and tests/mne/check_written_evoked.py
%  has read_evokeds read ours as it reads MNE's.  Then the bad calls:
%  refused before any file is made, the target kept.
  d = e2e_generated_dir ('make_evoked_write_fixtures.py', 'evoked_write_fixtures', ...
                         'manifest.txt', 'make_reader_fixtures.py');
  out = tempname ();
  mkdir (out);
  cleanup = onCleanup (@() confirm_rmdir (out));
  cases = e2e_manifest (d);
  written = struct ('name', {}, 'ours', {}, 'theirs', {});
  real = false;
  for j = 1:numel (cases)
    [name, kind, theirs] = cases{j}{:};
    M = load (fullfile (d, [name, '.mat']));
    switch kind
      case 'made'
        evk = cellfun (@evoked_of, M.sets);
      case 'epochs'
        bl = M.baseline_arg;
        bl(isnan (bl) & (1:numel (bl)) == 1) = -Inf;
        ep = qel_epochs (fullfile (d, M.rawfile), M.events, M.tmin, M.tmax, 'baseline', e2e_emptyrow (bl), ...
                         'event_id', [e2e_cellrow(M.id_names); num2cell(M.id_codes)]', 'proj', false);
        evk = [qel_average(ep), qel_average(ep, 'by_event_type', true), qel_average(ep, 'method', 'median')];
      case {'real', 'reread'}
        evk = qel_read_evoked (M.original, 'proj', false);
        real = real || strcmp (kind, 'real');
        if isfield (M, 'applied')
          applied (name, M);
        end
    end
    ours = fullfile (out, M.file);
    lastwarn ('');
    qel_write_evoked (ours, evk, 'on_mismatch', M.on_mismatch);
    [~, id] = lastwarn ();
    assert (strcmp (id, warning_of (M.warned)), '%s: warned ''%s'', MNE-Python %s', name, id, ...
            strjoin (e2e_cellrow (M.warned), ' / '));
    same_bytes (name, ours, theirs);
    read_back (name, ours, M.back);
    written(end + 1) = struct ('name', name, 'ours', ours, 'theirs', theirs);
  end
  if ~real
    e2e_skip ('test_write_evoked', ['the real evoked file (set QEL_SAMPLES_DIR, or ../shared/fiff-samples ', ...
              'beside the repository, when the fixtures are made)']);
  end
  fid = fopen (fullfile (out, 'written.json'), 'w');
  fwrite (fid, jsonencode (written), 'char');
  fclose (fid);
  script = fullfile (e2e_dirs (), 'tests', 'mne', 'check_written_evoked.py');
  [status, text] = system (sprintf ('/usr/bin/python3 "%s" "%s" 2>&1', script, out));
  assert (status == 0, 'MNE-Python disagrees:\n%s', text);
  fprintf ('%s', text);
  inputs (out, fullfile (d, 'several.mat'));
  bad_calls (out);
  fprintf ('test_write_evoked: %d evoked files as MNE-Python writes them\n', numel (written));
end

function evk = evoked_of (S)
  % One set as the fixture gave it to write_evokeds, in our fields.
  evk = struct ('comment', char (S.comment), 'nave', S.nave, 'kind', S.kind, 'first', S.first, ...
                'last', S.last, 'times', S.times, 'data', S.data, 'info', info_of (S), ...
                'baseline', e2e_emptyrow (S.baseline));
end

function info = info_of (S)
  % The info of MNE's info variables (make_reader_fixtures.info_vars).
  names = e2e_cellrow (S.ch_names);
  loc = num2cell (S.ch_loc, 1);
  info = struct ('sfreq', S.sfreq, 'nchan', S.nchan, 'ch_names', {names});
  info.chs = struct ('scanno', num2cell (S.ch_scanno), 'logno', num2cell (S.ch_logno), ...
                     'kind', num2cell (S.ch_kind), 'coil_type', num2cell (S.ch_coil_type), ...
                     'range', num2cell (S.ch_range), 'cal', num2cell (S.ch_cal), 'unit', num2cell (S.ch_unit), ...
                     'unit_mul', num2cell (S.ch_unit_mul), 'loc', loc, 'ch_name', names);
  info.bads = e2e_cellrow (S.bads);
  info.meas_date = e2e_emptyrow (S.meas_date);
  info.first_samp = [];
  info.last_samp = [];
  info.highpass = S.highpass;
  info.lowpass = S.lowpass;
  info.line_freq = e2e_emptyrow (S.line_freq);
  info.dig = struct ('kind', num2cell (S.dig_kind), 'ident', num2cell (S.dig_ident), ...
                     'r', num2cell (reshape (S.dig_r, 3, []), 1), 'coord_frame', num2cell (S.dig_coord_frame));
  info.dev_head_t = e2e_emptyrow (S.dev_head_t);
  info.projs = struct ('desc', {}, 'kind', {}, 'active', {}, 'col_names', {}, 'data', {});
  for k = 1:numel (S.proj_kind)
    info.projs(k) = struct ('desc', S.proj_desc{k}, 'kind', S.proj_kind(k), 'active', logical (S.proj_active(k)), ...
                            'col_names', {e2e_cellrow(S.proj_col_names{k})}, 'data', S.proj_data{k});
  end
  if S.maxshield
    info.maxshield = true;
  end
end

function id = warning_of (warned)
  % Our identifier for the one warning MNE-Python gave ('' for none).
  warned = e2e_cellrow (warned);
  assert (numel (warned) <= 1, 'the fixture gave more than one warning: %s', strjoin (warned, ' / '));
  id = '';
  if isempty (warned)
    return;
  elseif ~isempty (strfind (warned{1}, 'does not conform to MNE naming'))
    id = 'qel_core:fileName';
  elseif ~isempty (strfind (warned{1}, '[''dev_head_t''] differs'))
    id = 'qel_core:devHeadDiffers';
  else
    error ('e2e:fixture', 'a warning with no counterpart here: %s', warned{1});
  end
end

function same_bytes (name, ours, theirs)
  a = masked (file_bytes (ours));
  b = masked (file_bytes (theirs));
  if ~isequal (a, b)
    at = find (a(1:min (end, numel (b))) ~= b(1:min (end, numel (a))), 1);
    error ('e2e:bytes', '%s: %s differs from MNE-Python''s file at byte %d (%d and %d bytes)', ...
           name, ours, at - 1, numel (a), numel (b));
  end
end

function T = tags_of (b)
  % [pos kind type size] of each tag, one after another (0-based pos).
  T = zeros (0, 4);
  p = 0;
  while p + 16 <= numel (b)
    h = double (swapbytes (typecast (b(p + 1:p + 16), 'int32')));
    T(end + 1, :) = [p, h(1:3)];
    p = p + 16 + h(3);
  end
end

function b = masked (b)
  % The machine of the file and block ids (kinds 100 and 103) zeroed.
  T = tags_of (b);
  for k = find (ismember (T(:, 2), [100, 103]))'
    b(T(k, 1) + 21:T(k, 1) + 28) = 0;
  end
end

function B = file_bytes (f)
  if numel (f) > 3 && strcmp (f(end - 2:end), '.gz')
    t = tempname ();
    mkdir (t);
    c = onCleanup (@() confirm_rmdir (t));
    copyfile (f, fullfile (t, 'x.fif.gz'));
    gunzip (fullfile (t, 'x.fif.gz'));
    B = e2e_read_bytes (fullfile (t, 'x.fif'));
  else
    B = e2e_read_bytes (f);
  end
end

function read_back (name, f, M)
  % qel_read_evoked of ours against read_evokeds of MNE's, by class and
  % shape as well as by every bit.
  n = numel (M.ev_nave);
  if any (cellfun (@iscomplex, M.ev_data))
    % qel_read_evoked reads real float matrices only.
    e2e_expect_failure ('qel_core:unsupported', @() qel_read_evoked (f), [name, ': complex data read back']);
    return;
  end
  r = qel_read_evoked (f, 'proj', false);
  assert (isequal (size (r), [1, n]), '%s: %d sets read back, MNE %d', name, numel (r), n);
  e2e_check_info (name, r(1).info, M);
  for s = 1:n
    x = M.ev_data{s};
    y = r(s).data;
    assert (isa (y, 'double') && isequal (size (y), size (x)) && iscomplex (y) == iscomplex (x), ...
            '%s: set %d data %s %s, MNE %s %s', name, s, class (y), mat2str (size (y)), class (x), mat2str (size (x)));
    assert (same_bits (y, x), '%s: set %d data differ from MNE''s', name, s);
    assert (isequal (r(s).times, M.ev_times{s}), '%s: set %d times', name, s);
    assert (strcmp (r(s).comment, e2e_text (M.ev_comment{s})), '%s: set %d comment ''%s''', name, s, r(s).comment);
    assert (r(s).nave == M.ev_nave(s) && strcmp (r(s).kind, M.ev_kind{s}), '%s: set %d nave or kind', name, s);
    assert (r(s).first == M.ev_first(s) && r(s).last == M.ev_last(s), '%s: set %d first or last', name, s);
    want = e2e_emptyrow (M.ev_baseline{s});
    assert (isa (r(s).baseline, 'double') && isequal (r(s).baseline, want), ...
            '%s: set %d baseline %s, MNE %s', name, s, mat2str (r(s).baseline), mat2str (want));
  end
end

function applied (name, M)
  % A baseline asked for over the stored one: the one applied is kept,
  % its None end resolved, and the data corrected as read_evokeds does.
  r = qel_read_evoked (M.original, 'proj', false, 'baseline', [-Inf, 0.05]);
  assert (isequal (r(1).baseline, M.applied), '%s: applied baseline %s, MNE %s', name, ...
          mat2str (r(1).baseline), mat2str (M.applied));
  assert (same_bits (r(1).data, M.applied_data), '%s: data with the baseline applied differ from MNE''s', name);
  kept = qel_read_evoked (M.original, 'proj', false, 'baseline', []);
  assert (isequal ({kept.baseline}, cellfun (@e2e_emptyrow, M.back.ev_baseline, 'UniformOutput', false)), ...
          '%s: baseline [] does not keep the stored ones', name);
  % One end without the other, which MNE-Python asserts against.
  b = e2e_read_bytes (M.original);
  T = tags_of (b);
  k = find (T(:, 2) == 3569, 1);
  b(T(k, 1) + 1:T(k, 1) + 4) = typecast (swapbytes (int32 (3599)), 'uint8');
  e2e_expect_failure ('qel_core:badFile', @() qel_read_evoked (b), [name, ': no FIFF_MNE_BASELINE_MAX'], ...
                      {'evoked set 1', 'FIFF_MNE_BASELINE_MIN', 'without the other'});
end

function ok = same_bits (a, b)
  bits = @(x) typecast (x(:), 'uint64');
  ok = isequal (bits (real (a)), bits (real (b))) && isequal (bits (imag (a)), bits (imag (b)));
end

function inputs (out, several)
  % Crossings the fixtures leave out: single data and a UTF-8 comment give
  % the bytes of double data and a Latin-1 one; overwrite replaces a file.
  M = load (several);
  e = evoked_of (M.sets{4});
  a = fullfile (out, 'as_given-ave.fif');
  b = fullfile (out, 'as_typed-ave.fif');
  e.data = double (single (e.data));
  qel_write_evoked (a, e);
  e.data = single (e.data);
  e.comment = ['caf', char([195 169]), ' ', char([195 151]), ' 2'];   % UTF-8 of the Latin-1 one
  assert (isequal (double (char (M.sets{4}.comment)), [99 97 102 233 32 215 32 50]), 'the fixture''s comment');
  qel_write_evoked (b, e);
  assert (isequal (e2e_read_bytes (a), e2e_read_bytes (b)), 'single data or a UTF-8 comment gave other bytes');
  r = qel_read_evoked (b);
  assert (isequal (r.comment, e.comment), 'the comment read back: %s', mat2str (double (r.comment)));
  e.nave = 5;
  e2e_expect_failure ('qel_core:fileExists', @() qel_write_evoked (b, e));
  r = qel_read_evoked (b);
  assert (r.nave == M.sets{4}.nave, 'an existing file was changed');
  qel_write_evoked (b, e, 'overwrite', true);
  r = qel_read_evoked (b);
  assert (r.nave == 5, 'overwrite did not replace the file');
  % A measurement id (MNE's dict, as numbers too) goes after the block id.
  id = [65539, -1596735180, 235274240, 1462794207, 272601];
  tag = [e2e_be(int32 ([110, 31, 20, 0])), e2e_be(int32 (id))];
  for given = {struct('version', id(1), 'machid', id(2:3), 'secs', id(4), 'usecs', id(5)), id}
    e.info.meas_id = given{1};
    qel_write_evoked (b, e, 'overwrite', true);
    B = e2e_read_bytes (b);
    assert (isequal (B(133:168), tag), 'the measurement id is not after the block id');
  end
  e.info.meas_id = [1, 2, 3];
  e2e_expect_failure ('qel_core:badArgument', @() qel_write_evoked (b, e, 'overwrite', true), 'a meas_id of 3 numbers');
end

function bad_calls (out)
  info = qel_create_info ({'EEG 001', 'MEG 001', 'STI 014'}, 100, {'eeg', 'grad', 'stim'});
  g = struct ('comment', 'ok', 'nave', 3, 'kind', 'average', 'first', -2, 'last', 2, ...
              'times', (-2:2) / 100, 'data', zeros (3, 5), 'info', info);
  other = @(field, v) setfield (g, field, v);
  inf2 = @(field, v) setfield (g, 'info', setfield (info, field, v));
  moved = inf2 ('dev_head_t', [eye(3), [0; 0; 0.01]; 0 0 0 1]);
  proj = struct ('desc', 'p', 'kind', 1, 'active', false, 'col_names', {{'EEG 001'}}, 'data', 1);
  two = g;
  two.info = qel_create_info ({'EEG 001', 'MEG 001'}, 100, {'eeg', 'grad'});
  two.data = zeros (2, 5);
  renamed = info;
  renamed.ch_names{3} = 'STI 101';
  renamed.chs(3).ch_name = 'STI 101';
  F = fullfile (out, 'bad-ave.fif');
  % label, arguments, identifier
  calls = {
    'one argument',          {F},                                  'qel_core:badArgument'
    'a file name not text',  {7, g},                               'qel_core:badArgument'
    'an unknown option',     {F, g, 'foo', 1},                     'qel_core:badArgument'
    'overwrite not a flag',  {F, g, 'overwrite', 'yes'},           'qel_core:badArgument'
    'on_mismatch unknown',   {F, g, 'on_mismatch', 'maybe'},       'qel_core:badArgument'
    'no set',                {F, g([])},                           'qel_core:badArgument'
    'no times field',        {F, rmfield(g, 'times')},             'qel_core:badArgument'
    'data of 2 rows',        {F, other('data', zeros (2, 5))},     'qel_core:badArgument'
    'data of 3 dimensions',  {F, other('data', zeros (3, 5, 2))},  'qel_core:badArgument'
    'data as text',          {F, other('data', repmat ('a', 3, 5))}, 'qel_core:badArgument'
    'times too few',         {F, other('times', (-2:1) / 100)},    'qel_core:badArgument'
    'times not first',       {F, other('first', -1)},              'qel_core:badArgument'
    'last not first + n - 1', {F, other('last', 3)},               'qel_core:badArgument'
    'times at another rate', {F, other('times', (-2:2) / 99)},     'qel_core:badArgument'
    'times not finite',      {F, other('times', [-0.02, NaN, 0, 0.01, 0.02])}, 'qel_core:badArgument'
    'nave not whole',        {F, other('nave', 2.5)},              'qel_core:badValue'
    'nave 0',                {F, other('nave', 0)},                'qel_core:badValue'
    'nave negative',         {F, other('nave', -3)},               'qel_core:badValue'
    'nave NaN',              {F, other('nave', NaN)},              'qel_core:badValue'
    'nave empty',            {F, other('nave', [])},               'qel_core:badValue'
    'nave past 32 bits',     {F, other('nave', 2 ^ 31)},           'qel_core:badValue'
    'kind unknown',          {F, other('kind', 'mean')},           'qel_core:badArgument'
    'kind a number',         {F, other('kind', 100)},              'qel_core:badArgument'
    'comment a number',      {F, other('comment', 5)},             'qel_core:badArgument'
    'comment beyond Latin-1', {F, other('comment', ['a', char([226 134 146])])}, 'qel_core:badValue'
    'baseline of 3',         {F, setfield(g, 'baseline', [1 2 3])}, 'qel_core:badArgument'
    'baseline NaN',          {F, setfield(g, 'baseline', [NaN 0])}, 'qel_core:badArgument'
    'info without sfreq',    {F, other('info', rmfield (info, 'sfreq'))}, 'qel_core:badArgument'
    'bads not channels',     {F, inf2('bads', {'EEG 009'})},       'qel_core:badArgument'
    'first past 32 bits',    {F, other('first', 2 ^ 31)},          'qel_core:badArgument'
    'a folder not there',    {fullfile(out, 'none', 'x-ave.fif'), g}, 'qel_core:fileOpen'
    'a folder as F',         {out, g},                             'qel_core:fileOpen'
    'nchan differs',         {F, [g, two]},                        'qel_core:infoMismatch'
    'sfreq differs',         {F, [g, inf2('sfreq', 200)]},         'qel_core:infoMismatch'
    'bads differ',           {F, [g, inf2('bads', {'EEG 001'})]},  'qel_core:infoMismatch'
    'names differ',          {F, [g, other('info', renamed)]},     'qel_core:infoMismatch'
    'projectors differ',     {F, [g, inf2('projs', proj)]},        'qel_core:infoMismatch'
    'dev_head_t differs',    {F, [g, moved]},                      'qel_core:infoMismatch'
    'second set bad',        {F, [g, other('nave', 0.5)]},         'qel_core:badValue'
  };
  for k = 1:size (calls, 1)
    args = calls{k, 2};
    e2e_expect_failure (calls{k, 3}, @() qel_write_evoked (args{:}), calls{k, 1});
    left = dir (fullfile (out, '*'));
    assert (~exist (F, 'file') && ~any (strncmp ({left.name}, '.', 1) & ~ismember ({left.name}, {'.', '..'})), ...
            '%s: a file was left behind', calls{k, 1});
  end
  % A dev_head_t within MNE's tolerance is the same; 'ignore' writes the first set's.
  near = inf2 ('dev_head_t', eye (4) + 1e-9);
  qel_write_evoked (F, [g, near]);
  qel_write_evoked (F, [g, moved], 'on_mismatch', 'ignore', 'overwrite', true);
  r = qel_read_evoked (F);
  assert (isequal (r(2).info.dev_head_t, eye (4)), 'the first set''s info was not written');
  delete (F);
end

function confirm_rmdir (d)
  if exist (d, 'dir')
    confirm_recursive_rmdir (false);
    rmdir (d, 's');
  end
end
