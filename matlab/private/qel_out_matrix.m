function qel_out_matrix (W, kind, type, X, dims, encoded)
%QEL_OUT_MATRIX  A matrix tag, 2-D or 3-D, real or complex, as MNE-Python writes one.
%
%   qel_out_matrix (W, kind, type, X): X (rows x columns, or rows x
%   columns x slabs) stored as the FIFF type type (C.FIFFT_INT, _FLOAT,
%   _DOUBLE, _COMPLEX_FLOAT or _COMPLEX_DOUBLE): the values row after row,
%   slab after slab (a complex value as its real part, then its imaginary
%   part), then the dimensions (columns, rows, slabs) and their count.
%   qel_out_matrix (W, kind, type, get, dims): the same, streamed:
%   dims = [rows, columns] or [rows, columns, slabs], and get (k) gives
%   slab k (rows x columns), so only one slab is held at a time.
%   qel_out_matrix (W, kind, type, get, dims, true): a real matrix whose
%   slabs get (k) gives already in the file's order and type, as
%   [y, prec, width] = qel_out_encode (...) gives them.
  C = qel_tag_codes ();
  if nargin < 6
    encoded = false;
  end
  if nargin < 5
    dims = size (X);
    get = @(k) X(:, :, k);
  else
    get = X;
  end
  if numel (dims) < 3
    slabs = 1;
  else
    slabs = dims(3);
  end
  cplx = type == C.FIFFT_COMPLEX_FLOAT || type == C.FIFFT_COMPLEX_DOUBLE;
  if type == C.FIFFT_INT
    prec = 'int32';
  elseif type == C.FIFFT_DOUBLE || type == C.FIFFT_COMPLEX_DOUBLE
    prec = 'float64';
  else
    prec = 'float32';
  end
  f32 = strcmp (prec, 'float32');
  width = 8 - 4 * (f32 || type == C.FIFFT_INT);
  n = prod (dims) * (1 + cplx);
  count = fwrite (W.fid, [kind; C.FIFFT_MATRIX + type; width * n + 4 * (numel (dims) + 1); 0], 'int32');
  done = 0;
  for k = 1:slabs
    if encoded
      [x, p, w] = get (k);
      done = done + fwrite (W.fid, x, p) * w / width;
      continue;
    end
    x = get (k);
    if f32
      x = single (x);                          % fwrite's rounding, on half the bytes
    end
    if cplx
      x = [reshape(real (x).', 1, []); reshape(imag (x).', 1, [])];
    else
      x = x.';
    end
    done = done + fwrite (W.fid, x, prec);
  end
  % numpy's shape (slabs, rows, columns) reversed.
  count = count + fwrite (W.fid, [reshape(dims([2, 1, 3:end]), [], 1); numel(dims)], 'int32');
  qel_out_count (W, count + done, 4 + n + numel (dims) + 1);
end
