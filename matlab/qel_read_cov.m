function cov = qel_read_cov (F)
%QEL_READ_COV  Read a noise covariance (-cov.fif), as mne.read_cov reads it.
%
%   cov = qel_read_cov (F)
%
%   F is a file name (.fif, .fif.gz) or the bytes of a FIFF file as a
%   uint8 vector.  cov is the file's first noise covariance, with the
%   fields of MNE-Python's Covariance:
%
%     data     dim x dim (full), or a 1 x dim row (diagonal); double
%     dim      the number of channels
%     names    1 x dim cell of channel names
%     bads     1 x n cell of the bad channels stored with it
%     nfree    the degrees of freedom (-1 when not stored)
%     eig      1 x n eigenvalues when stored (with eigvec), else []
%     eigvec   n x dim eigenvectors (the stored float32 values), or []
%     diag     true for a diagonal covariance
%     projs    its projectors, 1 x n, as qel_read_proj gives them
%     kind     1 (a noise covariance)
%     method   the estimator's name when stored, else []
%     loglik   the negative log-likelihood when stored, else []
%
%   A file without a noise covariance is qel_core:noCovariance.  A name
%   that does not end in -cov.fif, -cov.fif.gz, _cov.fif or _cov.fif.gz
%   is a qel_core:fileName warning, as MNE-Python warns.
%
%   Example:
%     cov = qel_read_cov ('sample_audvis-cov.fif');
%     sd = sqrt (diag (cov.data));
%
%   See also QEL_WRITE_COV, QEL_READ_PROJ.

  try
    if nargin ~= 1
      error ('qel_core:badArgument', 'qel_read_cov: usage: cov = qel_read_cov (F) (%d inputs given)', nargin);
    end
    if ischar (F)
      qel_out_fif_name (F, 'covariance', {'-cov.fif', '-cov.fif.gz', '_cov.fif', '_cov.fif.gz'});
    end
    src = qel_src_open (F);
    closer = onCleanup (@() qel_src_close (src));
    C = qel_tag_codes ();
    cov = qel_cov_read (qel_src_span (src), qel_src_tags (src), 0, C.FIFFV_MNE_NOISE_COV);
    if isempty (cov)
      error ('qel_core:noCovariance', '%s holds no noise covariance', src.name);
    end
  catch err
    qel_err_rethrow (err, 'qel_read_cov');
  end
end
