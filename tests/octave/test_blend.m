function test_blend()
% Command 23 in Octave against the same blend written with Octave's own
% integer arithmetic: weights in hundredths truncated toward zero, the
% quotient truncated toward zero, its low 8 bits stored, and the background
% wherever either pixel is black.
  rand('seed', 7);
  coefs = [0.5 0.5; 0.29 0.71; 2 -1; -0.5 -0.5; 1 0; 0.33 0.33; 3.7 -1.2];
  colors = [0 1 1.5 2 -1 0.99];
  shapes = {[5 7 3], [3 4 4], [1 9 3], [6 1 3], [4 4 3 2]};
  n = 0;
  for s = 1:numel(shapes)
    sz = shapes{s};
    a = uint8(floor(rand(sz) * 256));
    b = uint8(floor(rand(sz) * 256));
    a(1, 1, 1:3) = 0;                    % black in cdata1
    b(end, end, 1:3) = 0;                % black in cdata2
    if sz(1) > 2, a(2, 1, 1:3) = 0; a(2, 1, 3) = 1; end   % (0,0,1) is not black
    for c = 1:rows(coefs)
      for color = colors
        got = qel_core(23, a, b, coefs(c, 1), coefs(c, 2), color);
        want = reference_blend(a, b, coefs(c, 1), coefs(c, 2), color);
        assert(isa(got, 'uint8'));
        assert(isequal(got, want), 'shape %d, coefs %g %g, color %g', s, coefs(c, 1), coefs(c, 2), color);
        n++;
      end
    end
  end
  % An empty image keeps cdata1's dimensions.
  e = qel_core(23, zeros(0, 4, 3, 'uint8'), zeros(0, 4, 3, 'uint8'), 0.5, 0.5, 0);
  assert(isa(e, 'uint8') && isequal(size(e), [0 4 3]));
  % Weights summing to 0 over pixels non-black in both images.
  try
    qel_core(23, a, b, 0.5, -0.5, 0);
    error('test_blend:noError', 'a zero weight sum was accepted');
  catch err
    assert(strcmp(err.identifier, 'qel_core:badWeights'), err.identifier);
  end
  printf('test_blend: %d blends equal to the reference\n', n);
end

function out = reference_blend(a, b, coef1, coef2, color)
  sz = size(a);
  H = sz(1); W = sz(2); C = sz(3);
  w1 = fix(coef1 * 100);
  w2 = fix(coef2 * 100);
  bg = 0;
  if fix(color) == 1, bg = 255; end
  out = zeros(H, W, C, 'uint8');
  A = double(a(:, :, 1:3));
  Bv = double(b(:, :, 1:3));
  black = all(A == 0, 3) | all(Bv == 0, 3);
  % In doubles: the sums are whole numbers far below 2^53, and a quotient
  % within 2^-31 of a whole number cannot round onto it, so fix() truncates
  % exactly.  (Octave 7's idivide(..., 'fix') rounds -1050 / -100 to 11.)
  q = fix((w1 * A + w2 * Bv) / (w1 + w2));
  planes = uint8(mod(q, 256));
  for ch = 1:3
    p = planes(:, :, ch);
    p(black) = bg;
    out(:, :, ch) = p;
  end
end
