function sos = qel_filt_zpk2sos (z, p, k)
%QEL_FILT_ZPK2SOS  Zeros, poles and gain as second-order sections, as SciPy's zpk2sos pairs them.
%
%   sos = qel_filt_zpk2sos (z, p, k): digital, pairing 'nearest'.  Rows
%   [b0 b1 b2 1 a1 a2]; the gain in the first.  Poles are taken from the
%   one nearest the unit circle, filling the sections from the last; each
%   with its conjugate (or the next real pole) and the zeros nearest it.
  if isempty (z) && isempty (p)
    sos = [k, 0, 0, 1, 0, 0];
    return;
  end
  p = [p, zeros(1, max (numel (z) - numel (p), 0))];
  z = [z, zeros(1, max (numel (p) - numel (z), 0))];
  n = floor ((max (numel (p), numel (z)) + 1) / 2);
  if mod (numel (p), 2) == 1
    p = [p, 0];
    z = [z, 0];
  end
  z = cplxreal (z);
  p = cplxreal (p);
  sos = zeros (n, 6);
  for si = n:-1:1
    i1 = worst (p);
    p1 = p(i1);
    p(i1) = [];
    if isreal_ (p1) && sum (isreal_ (p)) == 0
      j = nearest (z, p1, 'real');
      z1 = z(j);
      z(j) = [];
      sos(si, :) = single_sos ([z1, 0], [p1, 0]);
    elseif numel (p) + 1 == numel (z) && ~isreal_ (p1) && sum (isreal_ (p)) == 1 && sum (isreal_ (z)) == 1
      j = nearest (z, p1, 'complex');
      z1 = z(j);
      z(j) = [];
      sos(si, :) = single_sos ([z1, conj(z1)], [p1, conj(p1)]);
    else
      if isreal_ (p1)
        real_idx = find (isreal_ (p));
        i2 = real_idx(worst (p(real_idx)));
        p2 = p(i2);
        p(i2) = [];
      else
        p2 = conj (p1);
      end
      if ~isempty (z)
        j = nearest (z, p1, 'any');
        z1 = z(j);
        z(j) = [];
        if ~isreal_ (z1)
          sos(si, :) = single_sos ([z1, conj(z1)], [p1, p2]);
        elseif ~isempty (z)
          j = nearest (z, p1, 'real');
          z2 = z(j);
          z(j) = [];
          sos(si, :) = single_sos ([z1, z2], [p1, p2]);
        else
          sos(si, :) = single_sos (z1, [p1, p2]);
        end
      else
        sos(si, :) = single_sos ([], [p1, p2]);
      end
    end
  end
  sos(1, 1:3) = sos(1, 1:3) * real (k);
end

function t = isreal_ (v)
  t = imag (v) == 0;
end

function i = worst (p)
  [~, i] = min (abs (1 - abs (p)));
end

function i = nearest (from, to, which)
  [~, order] = sort (abs (from - to));
  if strcmp (which, 'any')
    i = order(1);
    return;
  end
  mask = isreal_ (from(order));
  if strcmp (which, 'complex')
    mask = ~mask;
  end
  i = order(find (mask, 1));
end

function s = single_sos (z, p)
  b = poly_ (z);
  a = poly_ (p);
  s = zeros (1, 6);
  s(4 - numel (b):3) = b;
  s(7 - numel (a):6) = a;
end

function a = poly_ (r)
  % numpy.poly: the product of (x - r), real when the roots pair up.
  a = 1;
  for j = 1:numel (r)
    a = [a, 0] - [0, a * r(j)];
  end
  if ~isreal (a)
    pos = sort_complex (r(imag (r) > 0));
    neg = sort_complex (conj (r(imag (r) < 0)));
    if numel (pos) == numel (neg) && isequal (pos, neg)
      a = real (a);
    end
  end
end

function v = sort_complex (v)
  [~, i] = sortrows ([real(v(:)), imag(v(:))]);
  v = v(i);
end

function c = cplxreal (z)
  % _cplxreal: the real values, after one of each conjugate pair (the
  % mean of the pair), sorted by real part.
  tol = 100 * eps;
  [~, i] = sortrows ([real(z(:)), abs(imag(z(:)))]);
  z = reshape (z(i), 1, []);
  r = abs (imag (z)) <= tol * abs (z);
  zr = real (z(r));
  z = z(~r);
  zp = z(imag (z) > 0);
  zn = z(imag (z) < 0);
  if numel (zp) ~= numel (zn)
    error ('qel_core:badArgument', 'the filter has a complex root with no matching conjugate');
  end
  same = diff (real (zp)) <= tol * abs (zp(1:end - 1));
  same = [false, same, false];
  d = diff (same);
  starts = find (d > 0);
  stops = find (d < 0);
  for j = 1:numel (starts)
    span = starts(j):stops(j);
    [~, o] = sort (abs (imag (zp(span))));
    zp(span) = zp(span(o));
    [~, o] = sort (abs (imag (zn(span))));
    zn(span) = zn(span(o));
  end
  if any (abs (zp - conj (zn)) > tol * abs (zn))
    error ('qel_core:badArgument', 'the filter has a complex root with no matching conjugate');
  end
  c = [(zp + conj (zn)) / 2, zr];
end
