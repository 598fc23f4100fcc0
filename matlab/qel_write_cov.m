function qel_write_cov (F, cov, varargin)
%QEL_WRITE_COV  Write a covariance as a -cov.fif file, as Covariance.save does.
%
%   qel_write_cov (F, cov)
%   qel_write_cov (F, cov, 'overwrite', true)
%
%   cov has data (dim x dim, or a 1 x dim row for a diagonal covariance),
%   names, bads, nfree and projs, and may have kind, eig and eigvec,
%   method and loglik, as qel_read_cov gives them.  The file holds one
%   covariance block, MNE-Python's bytes but for the machine id: a full
%   matrix as its lower triangle (as MNE-Python writes it: the upper one
%   is not stored), doubles; eigenvectors as float32.  A name that does
%   not end in -cov.fif, -cov.fif.gz, _cov.fif or _cov.fif.gz is a
%   qel_core:fileName warning, as MNE-Python warns; the file is written.
%   A malformed cov is qel_core:badArgument before any file is made.  An
%   existing file is kept unless 'overwrite' is true.
%
%   Example:
%     cov = qel_read_cov ('sample_audvis-cov.fif');
%     cov.data = cov.data * 2;
%     qel_write_cov ('scaled-cov.fif', cov);
%
%   See also QEL_READ_COV, QEL_WRITE_PROJ.

  try
    usage = 'usage: qel_write_cov (F, cov, ''overwrite'', false)';
    overwrite = qel_opt_overwrite (nargin, varargin, usage, 'qel_write_cov', F);
    cov = qel_cov_check (cov, 'cov');
    qel_out_fif_name (F, 'covariance', {'-cov.fif', '-cov.fif.gz', '_cov.fif', '_cov.fif.gz'});
    qel_out_set ({F}, overwrite, @(W, k) write_file (W, cov));
  catch err
    qel_err_rethrow (err, 'qel_write_cov');
  end
end

function write_file (W, cov)
  qel_out_fiff (W, 'start');
  qel_cov_write (W, cov);
  qel_out_fiff (W, 'end');
end
