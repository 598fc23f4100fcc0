function b = e2e_be (v)
%E2E_BE  Big-endian bytes of the numeric array v (a uint8 row).
  [~, ~, endian] = computer ();
  x = v(:).';
  if endian == 'L'
    x = swapbytes (x);
  end
  b = typecast (x, 'uint8');
end
