function [v, w] = qel_tag_read (V, T, i, as, dflt)
%QEL_TAG_READ  The value of a tag, decoded by one rule wherever its bytes lie.
%
%   v = qel_tag_read (V, T, i, as): tag i of T (an index), its bytes taken from
%   V (see qel_src_span) where they lie in V.B, else read from the source.
%   v = qel_tag_read (V, T, i, as, dflt): dflt when i is empty, or when a number
%   is asked for and the tag holds none.  The record kinds of no tags give
%   empty records.
%
%   The kinds that read one tag take the last of i (a later tag overrides
%   an earlier one, as in MNE-Python):
%     'number'   the first value, decoded by the tag's own type (an int32
%                tag is a whole number, not a float's bits), as double;
%                [] when the type is not a number type or the tag is short
%     'whole'    a 'number' made whole as MNE-Python's int() makes it:
%                truncated toward zero; NaN or Inf is qel_core:badFile
%     'count'    a 'whole' that must be there: none is qel_core:badFile
%     'values'   every value by the tag's type, a column in its own class
%                (int16, uint16, int32, uint32, single, double); [] for
%                other types
%     'bytes'    the data bytes, uint8
%     'text'     the data bytes as Latin-1 text (qel_tag_latin1); 'name' up
%                to the first NUL
%     'matrix'   a two-dimensional dense int32 or float matrix, rows x
%                columns (qel_tag_matrix; another rank is qel_core:badFile,
%                another type qel_core:unsupported)
%     'trans'    [from, to] frames and the 3 x 4 [R, t] of a transform
%   The kinds that read records take every tag of i, one column each:
%     'int32', 'float'  the data read as int32 or float whatever the
%                type (fields of a fixed layout), as double
%     'ch_info'  channel records: a struct of rows (scanno, logno, kind,
%                range, cal, coil_type, loc (12 rows), unit, unit_mul,
%                ch_name (a cell))
%     'dig'      digitizer points: 5 x n (kind, ident, r)
%     'samples'  the samples of tags of one type and size, decoded by it
%                to double (qel_src_samples), one column per tag; a type
%                that is not read as samples is qel_core:unsupported
%
%   The module reports positions in the bytes it is given; when those are
%   a span of a file, its messages are told in the file's positions, so
%   that a file read by name and its bytes give the same error.
  C = qel_tag_codes ();
  h = C.TAG_HEADER;
  cap = Inf;
  % One switch on the kind: each call of a small file's info pays for
  % every test made here.
  switch as
    case 'samples'
      if T.type(i(1)) ~= C.FIFFT_OLD_PACK
        wd = qel_tag_sample_type (T.type(i(1)));
        v = qel_src_samples (V, T.pos(i) + h, T.type(i(1)), [floor(max(T.size(i(1)), 0) / max(wd, 1)), 1]);
        return;
      end
    case {'int32', 'float', 'ch_info', 'dig'}
    otherwise
      if isempty (i)
        if nargin < 5
          dflt = [];
        end
        v = dflt;
        return;
      end
      i = i(end);
      switch as
        case 'matrix'
          % int32 and float only, dense, as this kind has always read them
          et = mod (T.type(i), C.FIFFT_MATRIX_CODE);
          if (et ~= C.FIFFT_INT && et ~= C.FIFFT_FLOAT) ...
             || floor (T.type(i) / C.FIFFT_MATRIX_CODE) ~= C.FIFFT_MATRIX / C.FIFFT_MATRIX_CODE
            error ('qel_core:unsupported', ['the matrix tag at byte %d of %s has type %d; ', ...
                   'dense int32 (3) and float (4) are read'], T.pos(i), V.src.name, T.type(i));
          end
          v = qel_tag_matrix (V, T, i, 2);
          return;
        case {'number', 'whole', 'count'}
          cap = 8;                            % a number needs no more
      end
  end
  % The bytes that hold the tags, their positions in them, and what to add
  % to a position in them to have the file's.
  p = T.pos(i) - V.off;
  n = h + min (max (T.size(i), 0), cap);
  if all (p >= 0) && all (p + n <= numel (V.B))
    B = V.B;
    shift = V.off;
  else
    lo = min (T.pos(i));
    B = qel_src_read (V.src, lo, max (T.pos(i) + n) - lo);
    p = T.pos(i) - lo;
    shift = lo;
  end
  if strcmp (as, 'samples')
    % Old packed samples (an offset and a scale per tag) are decoded here.
    v = module (shift, C.CMD_EVOKED, B, p, ones (1, numel (p)));
    return;
  end
  switch as
    case {'number', 'whole', 'count'}
      v = first_number (B, p, T.type(i), T.size(i), h, C);
      if isempty (v)
        if strcmp (as, 'count')
          error ('qel_core:badFile', 'the tag at byte %d of %s (kind %d, type %d) holds no number', ...
                 T.pos(i), V.src.name, T.kind(i), T.type(i));
        end
        if nargin > 4
          v = dflt;
        end
      elseif ~strcmp (as, 'number')
        if ~isfinite (v)
          error ('qel_core:badFile', 'the tag at byte %d of %s (kind %d) holds %g where a whole number belongs', ...
                 T.pos(i), V.src.name, T.kind(i), v);
        end
        v = fix (v);
      end
    case 'values'
      v = all_values (B, p, T.type(i), T.size(i), h, C);
    case 'bytes'
      v = B(p + h + 1:p + h + T.size(i));
    case 'text'
      v = char (B(p + h + 1:p + h + T.size(i)));
      if any (v > 127)                        % the call only where Latin-1 differs from ASCII
        v = qel_tag_latin1 (v);
      end
    case 'name'
      v = qel_tag_latin1 (qel_tag_until_nul (char (B(p + h + 1:p + h + T.size(i)))));
    case 'trans'
      [v, w] = module (shift, C.CMD_TRANS, B, p);
    case 'int32'
      v = module (shift, C.CMD_INT32, B, p);
    case 'float'
      v = module (shift, C.CMD_FLOAT, B, p);
    case 'dig'
      v = module (shift, C.CMD_DIG, B, p);
    case 'ch_info'
      v = channel_records (B, p, shift, C);
    otherwise
      error ('qel_core:badArgument', 'qel_tag_read: unknown kind ''%s''', as);
  end
end

function v = first_number (B, p, type, sz, h, C)
  [w, to_double, run] = qel_tag_sample_type (type);
  if (to_double == 0 && type ~= C.FIFFT_DOUBLE) || sz < w
    v = [];
    return;
  end
  b = B(p + h + 1:p + h + w);
  if type == C.FIFFT_DOUBLE
    v = qel_tag_be_double (b);
  else
    v = double (qel_core (run, b, 1));
  end
end

function v = all_values (B, p, type, sz, h, C)
  [w, to_double, run] = qel_tag_sample_type (type);
  % The unsigned types are values but not samples: their bits are read as
  % the signed ones are, and taken unsigned.
  if type == C.FIFFT_UINT
    [w, to_double, run] = deal (4, C.CMD_UINT32, C.CMD_BE_UINT32);
  elseif type == C.FIFFT_USHORT
    [w, to_double, run] = qel_tag_sample_type (C.FIFFT_SHORT);
  end
  v = [];
  if to_double == 0 && type ~= C.FIFFT_DOUBLE
    return;
  end
  n = floor (max (sz, 0) / w);
  b = B(p + h + 1:p + h + n * w);
  if type == C.FIFFT_DOUBLE
    v = reshape (qel_tag_be_double (b), [], 1);
  else
    v = reshape (qel_core (run, b, n), [], 1);
  end
  if type == C.FIFFT_USHORT
    v = typecast (v, 'uint16');
  end
end

function ch = channel_records (B, p, shift, C)
  [scanno, logno, kind, rc, coil, loc, unit] = module (shift, C.CMD_CH_INFO, B, p);
  ch.scanno = double (scanno);
  ch.logno = double (logno);
  ch.kind = double (kind);
  ch.range = double (rc(1, :));
  ch.cal = double (rc(2, :));
  ch.coil_type = double (coil);
  ch.loc = double (loc);
  ch.unit = double (unit(1, :));
  ch.unit_mul = double (unit(2, :));
  n = numel (p);
  ch.ch_name = cell (1, n);
  if n > 0
    nb = reshape (B(bsxfun (@plus, p + C.TAG_HEADER + C.CH_INFO_NAME, (1:C.CH_NAME_LEN)')), ...
                  C.CH_NAME_LEN, n);
    % Each name is its bytes before the first NUL: cut from one string of
    % them all (a loop over 300 channels was most of a small file's info).
    keep = cumsum (nb == 0, 1) == 0;
    ch.ch_name = mat2cell (char (reshape (nb(keep), 1, [])), 1, sum (keep, 1));
  end
end

function varargout = module (shift, cmd, varargin)
  varargout = cell (1, max (1, nargout));
  try
    [varargout{:}] = qel_core (cmd, varargin{:});
  catch err
    rethrow (in_file (err, shift));
  end
end

function e = in_file (err, shift)
  % The module's error with each "byte N" of its message, counted from the
  % start of the bytes it was given, as the file's byte.
  [num, rest] = regexp (err.message, '(?<=[ (]byte )\d+', 'match', 'split');
  msg = rest{1};
  for k = 1:numel (num)
    msg = [msg, sprintf('%d', str2double (num{k}) + shift), rest{k + 1}]; %#ok<AGROW>
  end
  e = struct ('message', msg, 'identifier', err.identifier, 'stack', err.stack);
end
