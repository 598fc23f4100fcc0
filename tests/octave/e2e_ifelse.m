function v = e2e_ifelse (c, a, b)
%E2E_IFELSE  a when c is true, else b (Octave has no conditional expression).
  if c
    v = a;
  else
    v = b;
  end
end
