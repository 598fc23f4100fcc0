function qel_write_w (F, w, varargin)
%QEL_WRITE_W  Write a one-time-point source estimate as w files.
%
%   qel_write_w (F, w)
%   qel_write_w (F, w, 'overwrite', true)
%
%   w is a source estimate of one time point (data vertices x 1, vertices
%   a 1 x 2 cell of 0-based rows, or 1 x 1 for a volume; tmin and tstep
%   as qel_read_w gives them).  F is the stem: F-lh.w and F-rh.w are
%   written (a volume F-vl.w unless F ends in -vl.w or -vol.w), as
%   SourceEstimate.save (F, ftype='w') writes them, byte for byte.  A
%   vertex that 3 bytes cannot hold (2^24 and up; MNE-Python keeps its
%   low 24 bits) is qel_core:badValue; more than one time point is
%   qel_core:badArgument; both before any file is made.  An existing
%   file is kept unless 'overwrite' is true.
%
%   Example:
%     qel_write_w ('sensmap', qel_read_w ('sensmap-lh.w'));
%
%   See also QEL_READ_W, QEL_WRITE_STC.

  try
    usage = 'usage: qel_write_w (F, w, ''overwrite'', false)';
    overwrite = qel_opt_overwrite (nargin, varargin, usage, 'qel_write_w');
    P = qel_stc_check (F, w, 'w');
    qel_out_set (P.names, overwrite, @(W, k) qel_stc_write (W, P.parts(k), 'w'));
  catch err
    qel_err_rethrow (err, 'qel_write_w');
  end
end
