function stc = qel_read_w (F)
%QEL_READ_W  Read a w file pair (one time point per vertex) as a source estimate.
%
%   stc = qel_read_w (F)
%
%   F is BASE-lh.w or BASE-rh.w (both are read), BASE, or a volume
%   BASE-vl.w; as mne.read_source_estimate reads w files.  stc has the
%   fields of qel_read_stc: data (vertices x 1, double), vertices (1 x 2
%   cell of 0-based rows, 1 x 1 for a volume file), tmin 0, tstep 1 (0
%   for a volume file), times, subject [], kind.  A name that is not a w
%   file is qel_core:badArgument; a missing hemisphere qel_core:fileOpen;
%   a file shorter than its count qel_core:badFile.
%
%   Example:
%     w = qel_read_w ('sensmap-lh.w');
%
%   See also QEL_WRITE_W, QEL_READ_STC.

  try
    if nargin ~= 1
      error ('qel_core:badArgument', 'qel_read_w: usage: stc = qel_read_w (F) (%d inputs given)', nargin);
    end
    stc = qel_stc_load (F, true);
  catch err
    qel_err_rethrow (err, 'qel_read_w');
  end
end
