function v = qel_tag_matrix (V, T, i, rank, transposed)
%QEL_TAG_MATRIX  A matrix tag, dense or sparse, as MNE-Python's read_tag gives it.
%
%   v = qel_tag_matrix (V, T, i): the matrix tag i of T (the last of i),
%   its bytes taken from V as qel_tag_read takes them.
%     dense   int32, julian, float, double, complex float or double
%             elements; one, two or three dimensions.  The shape is MNE's
%             (the stored dimensions reversed): one dimension a 1 x n row,
%             two R x C, three A x B x C.  Real values double, complex
%             values complex double.
%     sparse  float or double elements, compressed by columns or rows, two
%             dimensions: an nrow x ncol sparse double.  Pointers stored in
%             the wrong byte order by old MNE-C files are read as
%             MNE-Python reads them.
%   v = qel_tag_matrix (V, T, i, rank): a matrix of another rank is
%   qel_core:badFile (never read as if it had this rank; [] for any).
%   v = qel_tag_matrix (V, T, i, rank, true): a two-dimensional matrix
%   transposed (the stored order, which needs no copy to turn).
%
%   Dense int32, float and double matrices of a file are read and widened
%   in one pass, large ones by qel_oct_read where it is on the path, others
%   by fread; from bytes, the module decodes two-dimensional int32 and float
%   ones.
%
%   A tag whose dimensions ask for other bytes than its size holds, or
%   whose pointers do not fit, is qel_core:badFile naming its byte range;
%   a type that is no matrix of the above is qel_core:unsupported.
  C = qel_tag_codes ();
  i = i(end);
  h = C.TAG_HEADER;
  pos = T.pos(i);
  sz = T.size(i);
  type = T.type(i);
  et = mod (type, C.FIFFT_MATRIX_CODE);
  coding = floor (type / C.FIFFT_MATRIX_CODE);
  where = sprintf ('the matrix tag at bytes %d to %d of %s (kind %d, type %d)', ...
                   pos, pos + h + max (sz, 0) - 1, V.src.name, T.kind(i), type);
  dense = coding == C.FIFFT_MATRIX / C.FIFFT_MATRIX_CODE;
  sparse_coding = coding == C.MATRIX_CCS || coding == C.MATRIX_RCS;
  if dense
    w = elem_width (et, C);
  elseif sparse_coding && (et == C.FIFFT_FLOAT || et == C.FIFFT_DOUBLE)
    w = 4 + 4 * (et == C.FIFFT_DOUBLE);
  else
    w = [];
  end
  if isempty (w)
    error ('qel_core:unsupported', ['%s is not a matrix that is read: dense int32, float, double ', ...
           'or complex, or sparse float or double'], where);
  end
  if sz < 4
    error ('qel_core:badFile', '%s is too short to hold its dimension count', where);
  end
  % The trailer first: the dimension count, the dimensions (and nnz).
  q = pos + h;                                % where the data start in the file
  tail = qel_tag_be_int32 (some_bytes (V, q + sz - min (sz, 20), min (sz, 20)));
  ndim = tail(end);
  extra = 1 - dense;                          % a sparse matrix stores nnz before its dimensions
  if ndim < 1 || ndim > 3 || (~dense && ndim ~= 2) || sz < 4 * (ndim + 1 + extra)
    error ('qel_core:badFile', '%s gives %d dimensions', where, ndim);
  end
  if nargin > 3 && ~isempty (rank) && ndim ~= rank
    error ('qel_core:badFile', '%s has %d dimensions where %d belong', where, ndim, rank);
  end
  dims = tail(end - ndim - extra:end - 1);
  if dense
    need = w * prod (dims) + 4 * (ndim + 1);
  else
    [nnz, nrow, ncol] = deal (dims(1), dims(2), dims(3));
    nptr = 1 + ncol * (coding == C.MATRIX_CCS) + nrow * (coding == C.MATRIX_RCS);
    need = (w + 4) * nnz + 4 * nptr + 16;
  end
  if any (dims < 0) || need ~= sz
    error ('qel_core:badFile', '%s has dimensions [%s], which need %.0f bytes; it holds %d', ...
           where, num2str (dims(:)'), need, sz);
  end
  flip = nargin > 4 && transposed && ndim == 2;
  if ~dense
    v = sparse_matrix (some_bytes (V, q, sz), w, nnz, nrow, ncol, coding == C.MATRIX_CCS, where);
    if flip
      v = v.';
    end
    return;
  end
  n = prod (dims);
  p = pos - V.off;
  if ~(p >= 0 && p + h + sz <= numel (V.B)) && isempty (V.src.bytes) && V.src.fid >= 0 ...
     && any (et == [C.FIFFT_INT, C.FIFFT_JULIAN, C.FIFFT_FLOAT, C.FIFFT_DOUBLE])
    % From the file, read and widened in one pass, stored order: a large
    % one by qel_oct_read (each stored row a sample of c values, cal 1,
    % into a result it allocates bare; c 1 for rows too long to list),
    % else by fread.
    done = false;
    if n >= 65536 && et ~= C.FIFFT_JULIAN && q + w * n <= V.src.len && qel_src_oct_read ()
      c = dims(1) * (dims(1) <= 65536) + (dims(1) > 65536);
      [x, done] = qel_src_oct_read ('samples', {fopen(V.src.fid)}, et, c, 1:c, ones (c, 1), 1, q, n / c, 0, n / c, ...
                                    'double');
    end
    if ~done
      precision = {'int32=>double', 'float32=>double', 'float64=>double'};
      k = 1 + (et == C.FIFFT_FLOAT) + 2 * (et == C.FIFFT_DOUBLE);
      fseek (V.src.fid, q, 'bof');
      x = fread (V.src.fid, [1, n], precision{k}, 0, 'ieee-be');
      if numel (x) ~= n
        error ('qel_core:pastEnd', 'reading %s: %s is past the end of the file', V.src.name, where);
      end
    end
  elseif ndim == 2 && (et == C.FIFFT_INT || et == C.FIFFT_FLOAT)
    % The module decodes these (the bounds are checked above); it gives
    % the stored order, the transpose.
    [B, p] = tag_bytes (V, T, i, h + sz);
    v = qel_core (C.CMD_MATRIX, B, p);
    if ~flip
      v = v.';
    end
    return;
  else
    b = some_bytes (V, q, w * n);
    switch et
      case {C.FIFFT_INT, C.FIFFT_JULIAN}
        x = double (typecast (word_order (b, 4), 'int32'));
      case {C.FIFFT_FLOAT, C.FIFFT_COMPLEX_FLOAT}
        x = double (typecast (word_order (b, 4), 'single'));
      otherwise
        x = qel_tag_be_double (b);
    end
    if et == C.FIFFT_COMPLEX_FLOAT || et == C.FIFFT_COMPLEX_DOUBLE
      x = complex (x(1:2:end), x(2:2:end));
    end
  end
  % Stored row-major: the stored dimensions are the shape column-major,
  % MNE's shape reversed.
  if ndim == 1
    v = reshape (x, 1, dims);
  elseif flip
    v = reshape (x, dims(:)');
  else
    v = permute (reshape (x, dims(:)'), ndim:-1:1);
  end
end

function b = some_bytes (V, q, n)
  % n bytes from the file position q, from V.B where they lie in it
  p = q - V.off;
  if p >= 0 && p + n <= numel (V.B)
    b = V.B(p + 1:p + n);
  else
    b = qel_src_read (V.src, q, n);
  end
  b = reshape (b, [], 1);
end

function w = elem_width (et, C)
  switch et
    case {C.FIFFT_INT, C.FIFFT_JULIAN, C.FIFFT_FLOAT}
      w = 4;
    case {C.FIFFT_DOUBLE, C.FIFFT_COMPLEX_FLOAT}
      w = 8;
    case C.FIFFT_COMPLEX_DOUBLE
      w = 16;
    otherwise
      w = [];
  end
end

function S = sparse_matrix (b, w, nnz, nrow, ncol, ccs, where)
  if w == 4
    x = double (typecast (word_order (b(1:4 * nnz), 4), 'single'));
  else
    x = qel_tag_be_double (b(1:8 * nnz));
  end
  at = w * nnz;
  ib = b(at + 1:at + 4 * nnz);
  nouter = ccs * ncol + (1 - ccs) * nrow;
  ninner = ccs * nrow + (1 - ccs) * ncol;
  pb = b(at + 4 * nnz + 1:at + 4 * nnz + 4 * (nouter + 1));
  idx = qel_tag_be_int32 (ib);
  ptr = qel_tag_be_int32 (pb);
  if ptr(end) > nnz || any (ptr < 0)
    % Old MNE-C files hold these pointers, and the indices after the first
    % nouter + 1, in the machine's little-endian order: MNE-Python reads
    % them so.
    k = min (4 * (ninner + 1), numel (ib));
    idx = [idx(1:k / 4), le_int32(ib(k + 1:end))];
    ptr = le_int32 (pb);
  end
  if ptr(1) ~= 0 || ptr(end) ~= nnz || any (diff (ptr) < 0) || any (idx < 0) || any (idx >= ninner)
    error ('qel_core:badFile', '%s has pointers or indices outside its %d x %d shape', where, nrow, ncol);
  end
  outer = repelem ((1:nouter)', diff (ptr(:)));
  if ccs
    S = sparse (idx(:) + 1, outer, x(:), nrow, ncol);
  else
    S = sparse (outer, idx(:) + 1, x(:), nrow, ncol);
  end
end

function v = le_int32 (b)
  v = reshape (qel_tag_be_int32 (flipud (reshape (b, 4, []))), 1, []);
end

function b = word_order (b, n)
  % big-endian words of n bytes in the machine's order
  [~, ~, endian] = computer ();
  if endian == 'L'
    b = reshape (flipud (reshape (b, n, [])), [], 1);
  end
end

function [B, p] = tag_bytes (V, T, i, n)
  % The tag's bytes where they lie in V.B, else read from the source.
  p = T.pos(i) - V.off;
  if p >= 0 && p + n <= numel (V.B)
    B = V.B;
  else
    B = qel_src_read (V.src, T.pos(i), n);
    p = 0;
  end
end

