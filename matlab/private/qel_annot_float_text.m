function t = qel_annot_float_text (x)
%QEL_ANNOT_FLOAT_TEXT  Doubles as Python's repr writes them (the text forms of annotations).
%
%   t = qel_annot_float_text (x): a 1 x n cell of char, each the shortest
%   text that reads back as the same double, positional for exponents
%   -4 to 15 ('0.1', '100.0', '-0.0'), scientific beyond ('1e-05',
%   '1.5e+16'); 'nan', 'inf', '-inf'.  So numpy writes a float64 array as
%   str, and pandas a float column of a CSV file.
  x = reshape (double (x), 1, []);
  n = numel (x);
  t = cell (1, n);
  digits = cell (1, n);
  ex = zeros (1, n);
  todo = find (isfinite (x));
  for p = 1:17
    if isempty (todo)
      break;
    end
    % The correctly rounded p digits: the shortest that read back are repr's.
    s = strsplit (sprintf (sprintf ('%%.%de\\n', p - 1), abs (x(todo))), sprintf ('\n'));
    s = s(1:numel (todo));
    ok = str2double (s) == abs (x(todo));
    for i = find (ok)
      k = todo(i);
      m = regexp (s{i}, '^(\d)\.?(\d*)e([+-]\d+)$', 'tokens', 'once');
      digits{k} = regexprep ([m{1}, m{2}], '0+$', '');
      if isempty (digits{k})
        digits{k} = '0';
      end
      ex(k) = str2double (m{3});
    end
    todo = todo(~ok);
  end
  for k = 1:n
    if isnan (x(k))
      t{k} = 'nan';
      continue;
    elseif isinf (x(k))
      t{k} = 'inf';
    else
      d = digits{k};
      e = ex(k);
      if x(k) == 0
        e = 0;
      end
      if e < -4 || e >= 16
        t{k} = d(1);
        if numel (d) > 1
          t{k} = [d(1), '.', d(2:end)];
        end
        sgn = '+';
        if e < 0
          sgn = '-';
        end
        t{k} = sprintf ('%se%s%02d', t{k}, sgn, abs (e));
      elseif e < 0
        t{k} = ['0.', repmat('0', 1, -e - 1), d];
      else
        d = [d, repmat('0', 1, max (0, e + 1 - numel (d)))];
        frac = d(e + 2:end);
        if isempty (frac)
          frac = '0';
        end
        t{k} = [d(1:e + 1), '.', frac];
      end
    end
    if x(k) < 0 || (x(k) == 0 && 1 / x(k) < 0)
      t{k} = ['-', t{k}];
    end
  end
end
