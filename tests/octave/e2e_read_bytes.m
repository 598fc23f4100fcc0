function B = e2e_read_bytes (fname)
%E2E_READ_BYTES  The whole file as a 1 x n uint8 row.
  fid = fopen (fname, 'r');
  if fid < 0
    error ('e2e:open', 'cannot open %s', fname);
  end
  B = fread (fid, Inf, '*uint8').';
  fclose (fid);
end
