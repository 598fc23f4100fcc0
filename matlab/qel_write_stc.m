function qel_write_stc (BASE, stc, varargin)
%QEL_WRITE_STC  Write a source estimate as .stc files, as SourceEstimate.save does.
%
%   qel_write_stc (BASE, stc)
%   qel_write_stc (BASE, stc, 'overwrite', true)
%
%   stc has data (vertices x times, real), vertices (1 x 2 cell of
%   0-based rows: BASE-lh.stc and BASE-rh.stc are written; 1 x 1: a
%   volume estimate, BASE-vl.stc unless BASE ends in -vl.stc or
%   -vol.stc), tmin and tstep (s), as qel_read_stc gives it.  The files
%   are MNE-Python's byte for byte (times in ms and data as float32,
%   vertices as uint32), written under temporary names and put in place
%   together at the end; an existing file is kept (qel_core:fileExists)
%   unless 'overwrite' is true.  A vertex that is not a whole number from
%   0 to 2^32 - 1 is qel_core:badValue, a malformed stc
%   qel_core:badArgument, before any file is made.
%
%   Example:
%     qel_write_stc ('out', qel_read_stc ('sample-meg-lh.stc'));
%
%   See also QEL_READ_STC, QEL_WRITE_W.

  try
    usage = 'usage: qel_write_stc (BASE, stc, ''overwrite'', false)';
    overwrite = qel_opt_overwrite (nargin, varargin, usage, 'qel_write_stc');
    P = qel_stc_check (BASE, stc, 'stc');
    qel_out_set (P.names, overwrite, @(W, k) qel_stc_write (W, P.parts(k), 'stc'));
  catch err
    qel_err_rethrow (err, 'qel_write_stc');
  end
end
