function [n, bytes] = qel_out_measure (write)
%QEL_OUT_MEASURE  How many bytes a writer writes, measured on a scratch file.
%
%   n = qel_out_measure (write): write (W) is called with W.fid a scratch
%   file (big-endian) and W.target its name, and n is where it ends.  For
%   laying out split parts before any of them is made: what a block takes
%   is known only once its writer has formed it.
%
%   [n, bytes] = qel_out_measure (write): also the bytes written (uint8),
%   for a caller that writes the same block again (a part's head).
  f = tempname ();
  W = struct ('target', f, 'fid', fopen (f, 'w', 'ieee-be'));
  if W.fid < 0
    error ('qel_core:fileOpen', 'cannot write a scratch file %s', f);
  end
  try
    write (W);
    n = ftell (W.fid);
  catch err
    fclose (W.fid);
    delete (f);
    rethrow (err);
  end
  fclose (W.fid);
  if nargout > 1
    fid = fopen (f, 'r');
    bytes = fread (fid, Inf, '*uint8');
    fclose (fid);
  end
  delete (f);
end
