function test_demo ()
% Runs examples/demo.m as `make demo` does and checks what it reports and
% that the figure it draws holds traces, not an empty canvas.
  src = getenv ('QEL_SOURCE_DIR');
  bld = getenv ('QEL_BUILD_DIR');
  assert (~isempty (src) && ~isempty (bld), 'QEL_SOURCE_DIR and QEL_BUILD_DIR must be set');
  png = fullfile (bld, 'demo', 'sample_raw.png');
  if exist (png, 'file')
    delete (png);
  end

  out = evalc ('run (fullfile (src, ''examples'', ''demo.m''))');

  expect = {'qel_read_raw: 41 channels x 1000 samples at 250 Hz', 'qel_core(1, B) = 1', 'nchan = 41, sfreq = 250 Hz', '41 channel records', ...
            '4 data buffers: 41000 int16 values = 41 channels x 1000 samples', ...
            '5 stim events, at samples [125 300 475 650 825]', ...
            'qel_find_events: 5 events', 'qel_epochs: 5 epochs of', ...
            '41 digitized points: 3 cardinal 4 hpi 10 eeg 24 extra', ...
            'device -> head (frames 1 -> 4)', ['figure: ', png]};
  for k = 1:numel (expect)
    assert (~isempty (strfind (out, expect{k})), 'demo output lacks "%s":\n%s', expect{k}, out);
  end
  % The module's road and qel_read_raw give the same samples.
  rel = regexp (out, 'largest relative difference (\S+)', 'tokens', 'once');
  assert (~isempty (rel) && str2double (rel{1}) < 1e-14, 'the two roads disagree: %s', out);
  % The device-to-head translation the sample file was written with.
  assert (~isempty (regexp (out, '\[\s*0\.0400\] m', 'once')), 'translation z = 0.04 m');

  assert (exist (png, 'file') == 2, 'no figure at %s', png);
  img = imread (png);
  assert (size (img, 1) > 400 && size (img, 2) > 600, 'figure is %d x %d', size (img, 1), size (img, 2));
  % Traces in colour: many pixels that are neither white nor grey.
  rgb = double (img(:, :, 1:3));
  coloured = max (rgb, [], 3) - min (rgb, [], 3) > 60;
  assert (nnz (coloured) > 0.01 * numel (coloured), 'figure holds almost no coloured pixels');

  % make demo on a machine whose home has no Octave folders yet: an Octave
  % that saved its history there would end with an error line.
  home = tempname ();
  mkdir (home);
  cleanup = onCleanup (@() rmdir_all (home));
  cmd = sprintf ('env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL HOME="%s" make --no-print-directory -C "%s" demo BUILD="%s" 2>&1', ...
                 home, src, bld);
  [status, out] = system (cmd);
  assert (status == 0 && isempty (regexp (out, '(^|\n)error:', 'once')), ...
          'make demo with an empty home (status %d):\n%s', status, out);
end

function rmdir_all (d)
  confirm_recursive_rmdir (false, 'local');
  rmdir (d, 's');
end
