% DEMO  Read examples/data/sample_raw.fif, then decode it with qel_core step by step.
%
%   octave-cli --no-history --path build/octave --path matlab examples/demo.m
%
% Reads the recording in one call with qel_read_raw (data in SI units, its
% times and its measurement info), finds its trigger events, cuts epochs
% around them and averages them.  Then walks the module's own road: reads
% the file into a uint8 array, checks it, lists its tags, decodes the
% channel records, the raw buffers, the digitized points and the
% device-to-head transform, and draws a few seconds of MEG and EEG traces,
% the average of the epochs and the sensor positions into <build>/demo/sample_raw.png (<build> is
% $QEL_BUILD_DIR, or build/ at the top of the source tree).  Runs headless.

1;  % a script file, not a function file

% ---- where things are ---------------------------------------------------
here = fileparts (mfilename ('fullpath'));
if isempty (here)
  here = pwd;
end
root = fileparts (here);
build = getenv ('QEL_BUILD_DIR');
if isempty (build)
  build = fullfile (root, 'build');
end
if exist ('qel_core') ~= 3                      % the module is not on the path yet
  addpath (fullfile (build, 'octave'));
end
if exist ('fiff_tag_positions') ~= 2
  addpath (fullfile (root, 'matlab'));
end
fif = fullfile (here, 'data', 'sample_raw.fif');
png = fullfile (build, 'demo', 'sample_raw.png');

% ---- 0. the whole recording in one call ---------------------------------
rec = qel_read_raw (fif);                  % data in T, T/m and V
info = rec.info;
fprintf ('qel_read_raw: %d channels x %d samples at %g Hz (%.2f s), %d projectors, %d dig points\n', ...
         size (rec.data, 1), size (rec.data, 2), info.sfreq, rec.times(end) + 1 / info.sfreq, ...
         numel (info.projs), numel (info.dig));
seg = qel_read_raw (fif, 'start', 250, 'stop', 500, 'picks', {'MEG 0113', 'EEG 001'});
fprintf ('  one second of two channels: %s, rms %.3g T/m and %.3g V\n\n', ...
         strjoin (seg.ch_names, ' and '), sqrt (mean (seg.data .^ 2, 2)));

% ---- 0b. events, epochs around them, their average ----------------------
events = qel_find_events (fif);            % n x 3: sample (first_samp counted), value before, code
ep = qel_epochs (fif, events, -0.1, 0.3, 'picks', 'grad');   % channels x times x epochs
avg = mean (ep.data, 3);                   % the evoked response, channels x times
fprintf ('qel_find_events: %d events, codes %s; qel_epochs: %d epochs of %d gradiometers x %d times\n\n', ...
         size (events, 1), mat2str (unique (events(:, 3))'), size (ep.data, 3), size (ep.data, 1), ...
         size (ep.data, 2));

% ---- 1. read the file and check it -------------------------------------
fid = fopen (fif, 'r');
if fid < 0
  error ('demo: cannot open %s (run examples/make_sample.py)', fif);
end
B = fread (fid, Inf, '*uint8')';
fclose (fid);
fprintf ('%s: %d bytes\n', fif, numel (B));
if qel_core (1, B) ~= 1
  error ('demo: %s does not open with a FIFF file id', fif);
end
fprintf ('qel_core(1, B) = 1: a FIFF file\n\n');

% ---- 2. list the tags and summarise them by kind ------------------------
[kind, type, tsize, next] = qel_core (7, B, numel (B));
pos = fiff_tag_positions (tsize, kind);
ntags = numel (pos);
kind = double (kind(1:ntags));
tsize = double (tsize(1:ntags));

% Names of the common FIFF tag kinds.
names = { ...
  100, 'file id';          101, 'dir pointer';      102, 'directory'; ...
  103, 'block id';         104, 'block start';      105, 'block end'; ...
  106, 'free list';        108, 'nop';              109, 'parent file id'; ...
  110, 'parent block id';  111, 'block name';       113, 'creator'; ...
  150, 'dacq pars';        151, 'dacq stim';        159, 'utc offset'; ...
  200, 'nchan';            201, 'sfreq';            202, 'data pack'; ...
  203, 'ch info';          204, 'meas date';        205, 'subject'; ...
  206, 'description';      207, 'nave';             208, 'first sample'; ...
  209, 'last sample';      210, 'aspect kind';      212, 'experimenter'; ...
  213, 'dig point';        215, 'hpi slopes';       216, 'hpi ncoil'; ...
  219, 'lowpass';          220, 'bad chs';          222, 'coord trans'; ...
  223, 'highpass';         224, 'ch cals';          227, 'event comment'; ...
  233, 'name';             235, 'line freq';        236, 'hpi coil freq'; ...
  240, 'hpi coil moments'; 241, 'hpi fit goodness'; 242, 'hpi fit accept'; ...
  243, 'hpi good limit';   244, 'hpi dist limit';   245, 'hpi coil no'; ...
  246, 'hpi coils used';   247, 'hpi dig order';    300, 'data buffer'; ...
  301, 'data skip';        302, 'epoch';            303, 'data skip samp'; ...
  3411, 'proj item kind';  3412, 'proj item time';  3414, 'proj item nvec'; ...
  3415, 'proj item vectors'; 3416, 'proj item definition'; ...
  3417, 'proj item ch names'; 3560, 'proj item active'};
fprintf ('%d tags:\n', ntags);
fprintf ('  %6s  %-24s %5s %9s\n', 'kind', 'name', 'tags', 'bytes');
kinds = unique (kind);
for k = kinds
  row = find ([names{:, 1}] == k, 1);
  if isempty (row)
    label = '';
  else
    label = names{row, 2};
  end
  sel = kind == k;
  fprintf ('  %6d  %-24s %5d %9d\n', k, label, nnz (sel), sum (tsize(sel)));
end
fprintf ('\n');

% Each block start holds the kind of its block (an int32).
blocknames = { ...
  100, 'meas';  101, 'meas info';  102, 'raw data';  103, 'processed data'; ...
  104, 'evoked';  105, 'aspect';  106, 'subject';  107, 'isotrak'; ...
  108, 'hpi meas';  109, 'hpi result';  110, 'hpi coil';  111, 'project'; ...
  112, 'continuous data';  114, 'void';  115, 'events';  117, 'dacq pars'; ...
  118, 'ref';  313, 'proj';  314, 'proj item'};
blocks = qel_core (17, B, pos(kind == 104));
labels = cell (1, numel (blocks));
for j = 1:numel (blocks)
  row = find ([blocknames{:, 1}] == blocks(j), 1);
  if isempty (row)
    labels{j} = sprintf ('%d', blocks(j));
  else
    labels{j} = sprintf ('%s (%d)', blocknames{row, 2}, blocks(j));
  end
end
fprintf ('blocks, in file order: %s\n\n', strjoin (labels, ', '));

% ---- 3. the measurement parameters --------------------------------------
% A projection item holds an nchan of its own; the measurement's comes last
% before the channel records.
first_ch = find (kind == 203, 1);
nchan = qel_core (17, B, pos(find (kind(1:first_ch) == 200, 1, 'last')));  % int32
sfreq = qel_core (18, B, pos(find (kind == 201, 1)));                      % float
fprintf ('nchan = %d, sfreq = %g Hz\n\n', nchan, sfreq);

% ---- 4. channel records and unit scales ---------------------------------
ch = pos(kind == 203);
[ScanNo, LogNo, chkind, cal, coil, loc, unit, name] = qel_core (8, B, ch);
scale = qel_core (9, double ([chkind; coil]));
nch = numel (ch);
chname = cell (1, nch);
for j = 1:nch
  bytes = double (name(:, j)');
  stop = find (bytes == 0, 1);
  if ~isempty (stop)
    bytes = bytes(1:stop - 1);
  end
  chname{j} = char (bytes);
end
kindname = {'MEG', 'EEG', 'STIM'};
% The unit scale takes T/m to fT/cm, T to fT and V to uV.
scales = [1e13, 1e15, 1e6, 1];
physunit = {'fT/cm', 'fT', 'uV', '-'};
fprintf ('%d channel records:\n', nch);
fprintf ('  %4s  %-8s %-4s %5s %10s %12s  %s\n', 'scan', 'name', 'kind', 'coil', ...
         'unit scale', 'cal x range', 'physical unit');
for j = 1:nch
  if chkind(j) >= 1 && chkind(j) <= 3
    kn = kindname{chkind(j)};
  else
    kn = sprintf ('%d', chkind(j));
  end
  fprintf ('  %4d  %-8s %-4s %5d %10.0e %12.3g  %s\n', ScanNo(j), chname{j}, kn, coil(j), ...
           scale(j), double (cal(1, j)) * double (cal(2, j)), ...
           [physunit{scales == scale(j)}]);
end
fprintf ('\n');

% ---- 5. the raw buffers, in physical units ------------------------------
bufs = pos(kind == 300);
raw = qel_core (11, B, bufs);                % int16, every buffer in a row
if nch ~= nchan || mod (numel (raw), nch) ~= 0
  error ('demo: %d channel records, nchan %d, %d samples', nch, nchan, numel (raw));
end
nsamp = numel (raw) / nch;
factor = double (cal(1, :)) .* double (cal(2, :)) .* scale;
data = bsxfun (@times, reshape (double (raw), nch, nsamp), factor(:));
fprintf ('%d data buffers: %d int16 values = %d channels x %d samples (%.2f s)\n', ...
         numel (bufs), numel (raw), nch, nsamp, nsamp / double (sfreq));
grad = find (chkind == 1 & scale == 1e13);
mag = find (chkind == 1 & scale == 1e15);
eeg = find (chkind == 2);
stim = find (chkind == 3);
rmsof = @(x) sqrt (mean (x(:) .^ 2));
fprintf ('  rms: gradiometers %.1f fT/cm, magnetometers %.1f fT, EEG %.2f uV\n', ...
         rmsof (data(grad, :)), rmsof (data(mag, :)), rmsof (data(eeg, :)));
onsets = find (diff ([0, data(stim(1), :)]) > 0);
% The same samples as qel_read_raw's, in the display units of the scale.
agree = max (max (abs (data - bsxfun (@times, rec.data, scale(:))) ./ max (abs (data), 1)));
fprintf ('  against qel_read_raw x unit scale: largest relative difference %.1g\n', agree);
fprintf ('  %d stim events, at samples %s\n\n', numel (onsets), mat2str (onsets - 1));

% ---- 6. digitized points ------------------------------------------------
pts = qel_core (15, B, pos(kind == 213));   % rows: kind, ident, x, y, z
digkind = {'cardinal', 'hpi', 'eeg', 'extra'};
fprintf ('%d digitized points:', size (pts, 2));
for k = 1:4
  fprintf (' %d %s', nnz (pts(1, :) == k), digkind{k});
end
fprintf ('\n');
card = pts(:, pts(1, :) == 1);
cardname = {'LPA', 'nasion', 'RPA'};
for j = 1:size (card, 2)
  fprintf ('  %-6s (%6.1f, %6.1f, %6.1f) mm\n', cardname{card(2, j)}, 1000 * card(3:5, j));
end
fprintf ('\n');

% ---- 7. the device-to-head transform ------------------------------------
R = eye (3);
t = zeros (3, 1);
for p = pos(kind == 222)
  [frames, M] = qel_core (21, B, p);
  if isequal (frames, [1, 4])                 % device -> head
    R = M(:, 1:3)';                           % stored row by row
    t = M(:, 4);
  end
end
fprintf ('device -> head (frames %d -> %d):\n', frames);
fprintf ('  [%8.5f %8.5f %8.5f]   [%7.4f] m\n', [R, t]');
fprintf ('\n');

% ---- 8. the figure ------------------------------------------------------
if exist ('OCTAVE_VERSION', 'builtin')
  % No display (a terminal or CI): gnuplot draws straight into the PNG.
  if isempty (getenv ('DISPLAY')) && any (strcmp (available_graphics_toolkits (), 'gnuplot'))
    warning ('off', 'Octave:gnuplot-graphics');
    graphics_toolkit ('gnuplot');
  end
end
tsec = (0:nsamp - 1) / double (sfreq);
show = tsec < 3;                               % the first three seconds
fig = figure ('visible', 'off', 'position', [0, 0, 1000, 1000]);

subplot (3, 2, [1, 2]);
shown = grad(1:2:min (end, 12));
step = 4 * max (std (data(shown, :), 0, 2));
plot (tsec(show), bsxfun (@minus, data(shown, show), step * (0:numel (shown) - 1)'));
hold on;
for e = onsets(tsec(onsets) < 3)
  plot (tsec([e, e]), [step, -step*numel(shown)], 'k:');
end
hold off;
set (gca, 'ytick', fliplr (-step * (0:numel (shown) - 1)), 'yticklabel', fliplr (chname(shown)));
xlim ([0, 3]);
ylim ([-step*numel(shown), step]);
xlabel ('time (s)');
title (sprintf ('planar gradiometers (fT/cm), dotted: stim events'));

subplot (3, 2, 3);
shown = eeg(1:min (end, 6));
step = 4 * max (std (data(shown, :), 0, 2));
plot (tsec(show), bsxfun (@minus, data(shown, show), step * (0:numel (shown) - 1)'));
set (gca, 'ytick', fliplr (-step * (0:numel (shown) - 1)), 'yticklabel', fliplr (chname(shown)));
xlim ([0, 3]);
ylim ([-step*numel(shown), step]);
xlabel ('time (s)');
title ('EEG (uV)');

subplot (3, 2, 4);
megpos = double (loc(1:3, chkind == 1));
meghead = bsxfun (@plus, R * megpos, t);     % device -> head coordinates
eegpos = double (loc(1:3, eeg));              % already in head coordinates
hsp = pts(3:5, pts(1, :) == 4);
plot3 (1000 * meghead(1, :), 1000 * meghead(2, :), 1000 * meghead(3, :), 'bs', ...
       1000 * eegpos(1, :), 1000 * eegpos(2, :), 1000 * eegpos(3, :), 'ro', ...
       1000 * hsp(1, :), 1000 * hsp(2, :), 1000 * hsp(3, :), 'k.', ...
       1000 * card(3, :), 1000 * card(4, :), 1000 * card(5, :), 'g^');
axis equal;
grid on;
xlabel ('x (mm)');
ylabel ('y (mm)');
zlabel ('z (mm)');
view (-35, 25);
legend ('MEG', 'EEG', 'head shape', 'fiducials', 'location', 'eastoutside');
title ('sensors, head coordinates');

subplot (3, 2, [5, 6]);
plot (1000 * ep.times, 1e13 * avg);         % T/m to fT/cm
xlim (1000 * ep.times([1, end]));
xlabel ('time from the event (ms)');
title (sprintf ('average of %d epochs, gradiometers (fT/cm)', size (ep.data, 3)));

if ~exist (fileparts (png), 'dir')
  mkdir (fileparts (png));
end
print (fig, '-dpng', '-r90', png);
close (fig);
fprintf ('figure: %s\n', png);
