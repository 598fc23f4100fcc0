function test_messages ()
%TEST_MESSAGES  Messages that quote text from a file show its odd bytes as \xNN.
%  Damaged copies of MNE-written files, a name or description in them
%  overwritten in place with bytes above 127 and control bytes: the
%  readers' errors keep their identifiers, quote the text with those
%  bytes as \xNN, and stay text that regexprep and strsplit take.
  d = e2e_reader_fixture_dir ();
  raw = e2e_read_bytes (fullfile (d, 'raw_short.fif'));
  evk = e2e_read_bytes (fullfile (d, 'evoked-ave.fif'));
  epo = e2e_read_bytes (fullfile (e2e_epochs_fixture_dir (), 'epo_float-epo.fif'));
  comp = e2e_read_bytes (fullfile (e2e_events_fixture_dir (), 'ev_comps.fif'));    % a grade-1 matrix
  hi = @(varargin) char (cell2mat (cellfun (@double, varargin, 'UniformOutput', false)));

  % file, tag kinds, text there, its damaged copy, call, identifier, quoted
  % (a text tag is Latin-1, read as Octave's UTF-8: a byte above 127 is
  % quoted as its two UTF-8 bytes)
  cases = {
    comp, 3503, 'REF 002', hi(200, 'EF', 7, '002'), @qel_read_info, {}, ...
      'qel_core:badFile', '\xC3\x88EF\x07002'
    comp, 3503, 'REF 002', hi(200, 'EF', 7, '002'), @qel_read_raw, {'compensation', 1}, ...
      'qel_core:badFile', '\xC3\x88EF\x07002'
    raw, [203 258], 'STI 014', hi(233, 'TI', 1, '014'), @qel_find_events, {'stim_channel', 'NONE'}, ...
      'qel_core:noStimChannel', '\xC3\xA9TI\x01014'
    epo, 206, 'vis:3', hi('v', 255, 's', 31, '3'), @qel_read_epochs, {}, ...
      'qel_core:badFile', 'v\xC3\xBFs\x1F3'
    evk, 206, 'tone left', hi(127, 128, 'ne left'), @qel_read_evoked, {'condition', 'none'}, ...
      'qel_core:badArgument', '\x7F\xC2\x80ne left'
  };
  for c = 1:size (cases, 1)
    [B, kind, old, new, fn, args, id, quoted] = cases{c, :};
    label = sprintf ('case %d (%s of %s)', c, func2str (fn), old);
    B = damaged (B, kind, old, new);
    e2e_expect_failure (id, @() fn (B, args{:}), label, {quoted});
    try
      fn (B, args{:});
    catch err
    end
    m = err.message;
    assert (all (m >= 32 & m <= 126), '%s: the message holds bytes outside printable ASCII', label);
    assert (strcmp (regexprep (m, 'x', 'y'), strrep (m, 'x', 'y')) && numel (strsplit (m, ' ')) > 1, ...
            '%s: regexprep or strsplit differ on the message', label);
  end

  % Thresholds named by their value.
  f = fullfile (d, 'raw_short.fif');
  ev = [200 0 1; 400 0 1];
  bad = {
    'reject', 'grad', -1,       '-1'
    'reject', 'grad', NaN,      'NaN'
    'reject', 'mag', 'high',    '''high'''
    'reject', 'eeg', [1 2],     'a 1x2 double'
    'reject', 'grad', 1 + 2i,   '1+2i'
    'flat', 'eeg', -1e-6,       '-1e-06'
    'flat', 'grad', true,       'true'
  };
  for c = 1:size (bad, 1)
    [key, type, v, said] = bad{c, :};
    e2e_expect_failure ('qel_core:badArgument', @() qel_epochs (f, ev, -0.1, 0.2, key, struct (type, {v})), ...
                        sprintf ('%s.%s = %s', key, type, said), {[key, '.', type], ['not ', said]});
  end
  fprintf ('test_messages: %d damaged files, their text quoted as \\xNN; %d thresholds named\n', ...
           size (cases, 1), size (bad, 1));
end

function B = damaged (B, kinds, old, new)
  % Every old in the data of the tags of those kinds (a channel's name and
  % its own name tag, say), overwritten with new (as long): the file keeps
  % its shape.
  T = qel_tags (B);
  hit = false;
  for i = find (ismember (T.kind, kinds))
    data = T.pos(i) + 16 + (1:T.size(i));
    for at = strfind (char (B(data)), old)
      B(data(at) + (0:numel (old) - 1)) = uint8 (new);
      hit = true;
    end
  end
  assert (hit, 'no tag of kind %s holds %s', mat2str (kinds), old);
end
