function D = qel_src_samples (S, p, type, shape, block)
%QEL_SRC_SAMPLES  Samples of a byte source, decoded to double.
%
%   D = qel_src_samples (S, p, type, shape): the big-endian samples of
%   FIFF type type (see qel_tag_sample_type) from the 0-based byte p of S, as
%   a double shape(1) x shape(2) matrix, column by column as stored.  With
%   p a row of k positions, each holds such a piece: D is
%   shape(1) x (shape(2) k), the pieces side by side.
%   D = qel_src_samples (S, p, type, shape, [m, g]): one shape(1) x
%   shape(2) matrix whose samples are stored m at a time, g bytes apart
%   (the data of adjacent tags, g their headers; the last holds the rest).
%   w = qel_src_samples (S, p, type) only checks that type is read (the
%   same error) and gives the bytes of one sample.
%
%   S is a byte source (qel_src_open) or a span of one (qel_src_span), whose
%   bytes serve the pieces that lie in them.  A file is read by fread
%   straight to double; bytes are decoded by the module, in place where
%   each piece is the data of a tag.  A type not read as samples is
%   qel_core:unsupported; pieces outside the source are qel_core:pastEnd;
%   both alike for a file and for its bytes.
  % The common call, a piece of a file of the type of the last call, in
  % few statements: every buffer and epoch comes through here.
  persistent t0 w0 d0 p0 C
  if nargin == 3 && ~isempty (t0) && type == t0
    D = w0;                      % a type that is read
    return;
  end
  if nargin == 4 && ~isempty (t0) && type == t0 && numel (p) == 1 && ~isfield (S, 'B') && isempty (S.bytes) ...
     && S.fid >= 0
    nb = shape(1) * shape(2) * w0;
    if p >= 0 && p + nb <= S.len && nb > 0
      fseek (S.fid, p, 'bof');
      D = fread (S.fid, shape, p0, 0, 'ieee-be');
      if numel (D) * w0 ~= nb
        error ('qel_core:pastEnd', 'reading %s: samples at bytes %d to %d are past the end of the file', ...
               S.name, p, p + nb - 1);
      end
      return;
    end
  end
  isB = isfield (S, 'B');
  if nargin == 4 && isB && ~isempty (t0) && type == t0 && d0 > 0 && numel (p) == 1
    % A tag's data in the bytes of a span: decoded in place when its
    % header's size is just the samples asked for.
    nb = shape(1) * shape(2) * w0;
    q = p - S.off;
    if q >= C.TAG_HEADER && q + nb <= numel (S.B) && p + nb <= S.src.len && nb > 0
      z = double (S.B(q - 7:q - 4));
      if ((z(1) * 256 + z(2)) * 256 + z(3)) * 256 + z(4) == nb
        D = reshape (qel_core (d0, S.B, q - C.TAG_HEADER), shape);
        return;
      end
    end
  end
  if isB
    src = S.src;
    B = S.B;
    off = S.off;
  else
    src = S;
    B = src.bytes;
    off = 0;
  end
  if isempty (C)
    C = qel_tag_codes ();
  end
  if ~isempty (t0) && type == t0
    w = w0;
    to_double = d0;
    prec = p0;
  else
    [w, to_double, ~, prec] = qel_tag_sample_type (type);
  end
  if isempty (prec)
    q = p(1);
    if nargin > 3
      q = [q, q + prod(shape) * max(w, 1) - 1];
    end
    error ('qel_core:unsupported', ['samples of type %d (%s of %s) are not read; ', ...
           'short, int, float, double and dau_pack16 samples are'], ...
           type, byte_range (q), src.name);
  end
  t0 = type;
  w0 = w;
  d0 = to_double;
  p0 = prec;
  if nargin < 4
    D = w;
    return;
  end
  if nargin > 4
    D = blocks (S, src, B, off, p, type, shape, block, w, prec, C.TAG_HEADER);
    return;
  end
  p = reshape (p, 1, []);
  k = numel (p);
  m = shape(1) * shape(2);
  nb = m * w;
  if m == 0 || k == 0
    D = zeros (shape(1), shape(2) * k);
    return;
  end
  if any (p < 0) || any (p + nb > src.len)
    bad = find (p < 0 | p + nb > src.len, 1);
    error ('qel_core:pastEnd', 'reading %s: samples at bytes %d to %d are past the end of the file (%d bytes)', ...
           src.name, p(bad), p(bad) + nb - 1, src.len);
  end
  q = p - off;
  if ~(all (q >= 0) && all (q + nb <= numel (B)))
    if ~isempty (src.bytes)
      B = src.bytes;
      q = p;
    elseif k == 1
      % fread decodes and widens big-endian samples in one go.
      fseek (src.fid, p, 'bof');
      D = fread (src.fid, shape, prec, 0, 'ieee-be');
      if numel (D) ~= m
        error ('qel_core:pastEnd', 'reading %s: samples at bytes %d to %d are past the end of the file', ...
               src.name, p, p + nb - 1);
      end
      return;
    else
      % Many pieces: their span read once, its bytes decoded in one call.
      lo = min (p) - C.TAG_HEADER * (min (p) >= C.TAG_HEADER);
      B = qel_src_read (src, lo, max (p) + nb - lo, true);
      q = p - lo;
    end
  end
  if type == C.FIFFT_DOUBLE
    if k == 1
      b = B(q + 1:q + nb);
    else
      b = B(bsxfun (@plus, q, (1:nb)'));
    end
    D = reshape (qel_tag_be_double (b), shape(1), shape(2) * k);
  else
    D = decoded (B, q, nb, shape, w, to_double, type, C);
  end
end

function D = decoded (B, q, nb, shape, w, cmd, type, C)
  % In place when the 16 bytes before each piece are a header whose size
  % covers it with less than a column to spare (the piece is a tag's data);
  % else each piece is copied behind a header of its own.
  h = C.TAG_HEADER;
  k = numel (q);
  m = nb / w;
  if all (q >= h)
    at = bsxfun (@plus, q - 8, (1:4)');      % the size fields
    sz = reshape (B(at), 4, k);
    if k == 1 || all (all (bsxfun (@eq, sz, sz(:, 1))))
      d = double (sz(:, 1));
      size1 = ((d(1) * 256 + d(2)) * 256 + d(3)) * 256 + d(4);
      rows = floor (size1 / w);
      if size1 >= nb && size1 < 2147483648 && rows - m < max (shape(1), 1) && max (q) + size1 <= numel (B)
        D = qel_core (cmd, B, q - h);
        if rows ~= m
          D = D(1:m, :);      % bytes after the last whole sample
        end
        D = reshape (D, shape(1), shape(2) * k);
        return;
      end
    end
  end
  D = zeros (shape(1), shape(2) * k);
  for j = 1:k
    if q(j) >= h
      b = B(q(j) - h + 1:q(j) + nb);
    else
      b = [zeros(1, h, 'uint8'), B(q(j) + 1:q(j) + nb)];
    end
    b(1:h) = qel_tag_header (C.FIFF_DATA_BUFFER, type, nb);
    D(:, (j - 1) * shape(2) + 1:j * shape(2)) = reshape (qel_core (cmd, b, 0), shape);
  end
end

function D = blocks (S, src, B, off, p, type, shape, block, w, prec, h)
  % Samples m at a time, g bytes apart: one fread from a file, the pieces'
  % list from bytes.
  m = block(1);
  g = block(2);
  total = shape(1) * shape(2);
  nk = ceil (total / m);
  last = total - (nk - 1) * m;             % samples of the last piece
  at = p + (0:nk - 1) * (m * w + g);
  stop = at(end) + last * w;
  if total == 0
    D = zeros (shape);
    return;
  end
  if p < 0 || stop > src.len
    error ('qel_core:pastEnd', 'reading %s: samples at bytes %d to %d are past the end of the file (%d bytes)', ...
           src.name, p, stop - 1, src.len);
  end
  if (p - off >= 0 && stop - off <= numel (B)) || ~isempty (src.bytes)
    if last == m
      D = reshape (qel_src_samples (S, at, type, [m, 1]), shape);
    else
      D = zeros (shape);
      D(1:total - last) = qel_src_samples (S, at(1:end - 1), type, [m, 1]);
      D(total - last + 1:total) = qel_src_samples (S, at(end), type, [last, 1]);
    end
    return;
  end
  if nk > 1 && m * w < 4096 && p >= h
    % Small pieces: fread steps over each gap alone; their span read at
    % once and decoded in place is faster.
    V = struct ('B', qel_src_read (src, p - h, stop - p + h, true), 'off', p - h, 'src', src);
    D = blocks (V, src, V.B, V.off, p, type, shape, block, w, prec, h);
    return;
  end
  fseek (src.fid, p, 'bof');
  if nk > 1
    prec = sprintf ('%d*%s', m, prec);      % the gap after every m samples
  else
    g = 0;                                  % (a gap without the count follows each sample)
  end
  D = fread (src.fid, shape, prec, g, 'ieee-be');
  if numel (D) ~= total
    error ('qel_core:pastEnd', 'reading %s: samples at bytes %d to %d are past the end of the file', ...
           src.name, p, stop - 1);
  end
end

function s = byte_range (q)
  if numel (q) > 1
    s = sprintf ('bytes %d to %d', q(1), q(2));
  else
    s = sprintf ('from byte %d', q(1));
  end
end
