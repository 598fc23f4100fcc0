%QEL_CORE  Fast decoding of FIFF files (MEG data) held in a uint8 array.
%
%   Most work needs only the reader functions, which call qel_core for you
%   and give ordinary arrays in SI units, bit for bit as MNE-Python reads
%   them (see their help):
%
%     raw  = qel_read_raw('run01_raw.fif');   % data, times, ch_names, info
%     info = qel_read_info('run01_raw.fif');  % the measurement info
%     ev   = qel_read_evoked('run01-ave.fif');   % evoked sets
%     T    = qel_tags('run01_raw.fif');       % every tag and block
%
%   qel_core is the compiled extension module (MEX) beneath them.  Read a
%   whole FIFF file into a uint8 array B and call qel_core(code, ...) to
%   decode pieces of it:
%
%     fid = fopen('run01_raw.fif', 'r');
%     B = fread(fid, Inf, '*uint8')';  fclose(fid);
%     qel_core(1, B)                               % 1: a FIFF file
%     [kind, type, sz, next] = qel_core(7, B, numel(B));   % tag headers
%     pos = fiff_tag_positions(sz, kind);          % tag positions
%     kind = kind(1:numel(pos));
%     [ScanNo, LogNo, chkind, cal, coil, loc, unit, name] = ...
%         qel_core(8, B, pos(kind == 203));        % channel records
%     raw = qel_core(11, B, pos(kind == 300));     % int16 data buffers
%     gain = double(cal(1,:)) .* double(cal(2,:));  % range x cal
%     data = reshape(double(raw), numel(gain), []) .* gain.';  % T/m, T, V
%
%   Calibrate with range x cal, as above.  The unit scale of command 9 is
%   only a display factor (T to fT, say), and it is 0 for every coil type
%   its table does not list, among them 3014 and 3024, the magnetometers
%   of TRIUX and other recent systems: multiplying by it would silently
%   zero those channels.
%
%   FIFF numbers are big-endian; qel_core decodes them the same on every
%   machine.  Positions are 0-based byte offsets of tag headers in B (a tag's
%   data start 16 bytes further on).  A List is a row vector of positions:
%   the number of tags is its number of columns, so a column vector counts as
%   one position.  Fractional positions and counts are truncated toward zero.
%   The commands that take a List never look at a tag's kind: pass positions
%   of the right kind of tag.
%
%   qel_core
%   banner = qel_core
%     Prints the usage text and returns a banner string (char row, three
%     lines, each ending in a newline).
%
%   Command codes.  Code k selects command k for k-1 < code <= k (2.5 is
%   command 3); codes above 22, Inf and NaN select command 23.  Only the first
%   element of the code is read; arguments after those a command reads are
%   ignored.
%
%   ok = qel_core(1, B)
%     File check: int32 1 x 1, 1 when the first 16 bytes of B are the header
%     of the FIFF file-id tag (kind 100, type 31, size 20, next 0), else 0
%     (also for a B shorter than 16 bytes).
%
%   L = qel_core(2, B(n:end), N)   uint32 N x 1
%   L = qel_core(3, B(n:end), N)   int32  N x 1
%   L = qel_core(4, B(n:end), N)   single N x 1
%   L = qel_core(5, B(n:end), N)   int16  N x 1
%     N consecutive big-endian values from the first byte of the argument
%     (4 bytes each for 2 to 4, 2 for 5).  Without N, one value.  N = 0 gives
%     an empty 0 x 1 array.
%
%   [ScanNo, LogNo, kind, cal, coil, pos, unit, name] = qel_core(6, R)
%     One channel-information record; R holds its 88 bytes (B(p+17:end) for
%     the tag at position p).  ScanNo, LogNo, kind, coil: int32 1 x 1;
%     cal: single 2 x 1 (range; calibration); pos: single 12 x 1 (sensor
%     position, then its three axes); unit: int32 2 x 1 (unit; multiplier);
%     name: uint8 8 x 1, the first 8 bytes of the channel name.
%
%   [kind, type, size, next] = qel_core(7, B, n)
%     Tag list: walks the tags from byte 0 while the position is below n
%     (pass numel(B)) and returns four int32 1 x 10000 rows, entry j for the
%     j-th tag, 0 after the last one.  Each next tag is taken at the previous
%     position + 16 + size; next is reported, not followed.  fiff_tag_positions
%     turns size into positions.  A walk that cannot go on (a header or data
%     past the end of B, a negative size) ends there with the qel_core:truncated
%     warning; more than 10000 tags end it with qel_core:tagListFull.  n above
%     numel(B) walks to the end of B.
%
%   [ScanNo, LogNo, kind, cal, coil, pos, unit, name] = qel_core(8, B, List)
%     Every channel record in List, one column per tag: int32 1 x n (ScanNo,
%     LogNo, kind, coil), single 2 x n (cal), single 12 x n (pos), int32 2 x n
%     (unit), int8 8 x n (name; bytes of 128 and above read negative).
%     cal(1,:) .* cal(2,:), range x cal, takes samples to SI units; it is
%     the CalXRnge factor of command 10.
%
%   scale = qel_core(9, KindCoil)
%     Unit scale per channel: double 1 x n from the 2 x n double matrix
%     [kind; coil], the factor from SI units to display units.  kind 1
%     (MEG): 1e13 for coils 2 and 3011-3013 (planar gradiometers, T/m to
%     fT/cm), 1e15 for coils 3021-3023 (magnetometers, T to fT), and 0 for
%     every coil type this table does not list, among them 3014 and 3024;
%     kind 2 (EEG): 1e6 (V to uV); other kinds: 1.  The scale is not the
%     calibration: samples times range x cal (command 8) are in SI units
%     for every coil; the scale only changes the units they are shown in.
%
%   ave = qel_core(10, B, List, CalXRnge)
%     Evoked buffers (offset, scale, then int16 samples): double m x n, with
%     m = size/2 - 4 taken from the first tag; column j is
%     (sample * scale + offset) * CalXRnge(j).  List the tags of one size.
%
%   raw = qel_core(11, B, List)    int16  1 x total/2
%   raw = qel_core(12, B, List)    int32  1 x total/4
%   raw = qel_core(13, B, List)    single 1 x total/4
%     Raw data buffers of 16-bit, 32-bit or float samples, all listed tags
%     concatenated in List order (total: the sum of their sizes).  For a
%     raw file, reshape(raw, nchan, []) gives one row per channel.
%
%   dipole = qel_core(14, B, List)
%     Dipole waveforms: double size/4 x n of the float values of each tag
%     (the row count from the first tag).
%
%   pts = qel_core(15, B, List)
%     Digitized points: double 5 x n; rows: point kind (1 cardinal, 2 HPI,
%     3 EEG, 4 extra), identifier, x, y, z (m).
%
%   L = qel_core(16, B, List)      uint32 payloads
%   L = qel_core(17, B, List)      int32 payloads
%   L = qel_core(18, B, List)      float payloads
%   L = qel_core(19, B, List)      int16 payloads
%     Tag payloads as double, one column per tag: size/4 x n (size/2 x n for
%     19), the row count from the first tag.
%
%   M = qel_core(20, B, p)
%     A two-dimensional matrix tag of int32 (type ending in 3) or float
%     (ending in 4) elements: double R x C, the shape stored in the tag; other
%     element types give an R x C matrix of zeros.  p: the tag position (only
%     its first element is read; the same for 21 and 22).  FIFF writes a
%     matrix row by row with its dimensions (columns, rows) at the end, so M
%     is the transpose of the matrix as written: use M.' for it.
%
%   [frames, M] = qel_core(21, B, p)
%     Coordinate transformation: frames is double 1 x 2 [from, to] (1 device,
%     4 head, ...); M is double 3 x 8: M(:,1:3)' is the rotation, M(:,4) the
%     translation (m), M(:,5:7)' and M(:,8) their inverse.
%
%   L = qel_core(22, B, p)
%     The tag's payload bytes as uint8 1 x size (numbers, not a string).
%
%   cdata = qel_core(23, cdata1, cdata2, coef1, coef2, color)
%     Blends two true-colour uint8 volumes of H x W x 3 (or more planes):
%     uint8 of cdata1's three dimensions.  Where both pixels are non-black,
%     each channel is fix((w1*a + w2*b) / (w1 + w2)) with w = fix(coef*100);
%     elsewhere the background, black (color 0) or white (color 1).
%
%   Codes below 1 are self-tests of the value exchange with the host and of
%   the big-endian readers (x: the second argument):
%     code <= 0.01   double 1 x 1: x + x
%     0.01 < code <= 0.02   double 1 x 1: the single x, widened
%     0.02 < code <= 0.03   single 1 x 1: the single x
%     0.03 < code <= 0.04   single 1 x 1: the first 4 bytes of x, big-endian
%     0.04 < code <= 0.06   int32 1 x 1: the first 4 bytes of x, big-endian
%     0.06 < code < 1       returns nothing
%
%   Errors.  qel_core never crashes the session: bad input ends the call with
%   an error before any result is made.  Identifiers:
%     qel_core:badArgument  too few arguments, or an argument of the wrong
%                           class or shape (a List that is not a real double
%                           row, or has no rows but some columns, as
%                           zeros(0,3); KindCoil without 2 rows, cdata1 not
%                           H x W x 3)
%     qel_core:badValue     a count, size or position that is not a usable
%                           32-bit integer (NaN, Inf, negative N, a negative
%                           tag size, a matrix that does not fit its tag)
%     qel_core:outOfRange   the bytes to be read lie outside B (a position
%                           too near the end, N values longer than the bytes)
%     qel_core:badWeights   command 23: weights that sum to 0 over non-black
%                           pixels, or that can overflow 32-bit sums
%     qel_core:outOfMemory  the banner buffer cannot be allocated
%   Warnings (command 7, the walk keeps the tags listed so far):
%     qel_core:truncated    a tag header or its data run past the end of B,
%                           or a tag has a negative size
%     qel_core:tagListFull  more than 10000 tags below n
%   Catch them with try/catch and err.identifier, or silence a warning with
%   warning('off', 'qel_core:truncated').
%
%   See also FIFF_TAG_POSITIONS.

