function stc = qel_read_stc (F)
%QEL_READ_STC  Read a source estimate: .stc files (surface or volume) and w files.
%
%   stc = qel_read_stc (F)
%
%   F names one file of the estimate or the stem of its files: for a
%   surface estimate BASE-lh.stc or BASE-rh.stc (both are read, as
%   mne.read_source_estimate reads them) or BASE; for a volume estimate
%   BASE-vl.stc or BASE-vol.stc; w files (-lh.w, -rh.w, -vl.w) alike.
%   stc has the fields of MNE-Python's SourceEstimate (VolSourceEstimate)
%
%     data      vertices x times, double (the file's float32 values)
%     vertices  1 x 2 cell (lh, rh) of 0-based vertex rows; 1 x 1 for a
%               volume estimate
%     tmin      s of the first time; a w file 0
%     tstep     s between times; a surface w file 1, a volume one 0
%     times     1 x times, tmin + tstep * (0:times - 1)
%     subject   [] (the files do not store it)
%     kind      'surface' or 'volume'
%
%   A hemisphere's vertices that do not rise are sorted, its rows with
%   them, as MNE-Python sorts them.  A missing hemisphere or file is
%   qel_core:fileOpen; a name without a hemisphere qel_core:badArgument; a
%   file shorter than its counts qel_core:badFile.
%
%   Example:
%     stc = qel_read_stc ('sample-meg-lh.stc');
%     lh = stc.data(1:numel (stc.vertices{1}), :);
%
%   See also QEL_WRITE_STC, QEL_READ_W.

  try
    if nargin ~= 1
      error ('qel_core:badArgument', 'qel_read_stc: usage: stc = qel_read_stc (F) (%d inputs given)', nargin);
    end
    stc = qel_stc_load (F, false);
  catch err
    qel_err_rethrow (err, 'qel_read_stc');
  end
end
