function inv = qel_read_inverse (F)
%QEL_READ_INVERSE  Read an inverse operator (-inv.fif).
%
%   inv = qel_read_inverse (F)
%
%   F is a file name (-inv.fif, -inv.fif.gz) or the bytes of a FIFF file as
%   a uint8 vector.  inv is what MNE-Python's read_inverse_operator(F)
%   gives:
%
%     eigen_fields   a named matrix: nchan x channels (row_names, col_names, data)
%     eigen_leads    a named matrix: source components x nchan
%     eigen_leads_weighted   true when the leads are stored weighted
%     sing           1 x nchan singular values
%     nchan, nsource, methods (1 MEG, 2 EEG, 3 both), source_ori (1 fixed,
%                    2 free), coord_frame, units ('Am', ...), source_nn
%     noise_cov      the noise covariance (as QEL_READ_COV gives it)
%     source_cov, orient_prior, depth_prior, fmri_prior   the priors (the
%                    same form, data a 1 x n row; [] where not stored)
%     projs          the projectors (as info.projs), nave (1)
%     src            the source spaces (see QEL_READ_SOURCE_SPACES), in
%                    the operator's frame
%     mri_head_t     the MRI-to-head transform (from, to, trans 4 x 4)
%     info           the channels' info (see QEL_READ_FORWARD)
%     proj, whitener, reginv, noisenorm   1 x 0 cells (MNE fills them
%                    when it prepares the operator)
%
%   Example:
%     inv = qel_read_inverse ('sample-meg-oct-6-inv.fif');
%     semilogy (inv.sing);
%
%   See also QEL_READ_FORWARD, QEL_READ_COV, QEL_READ_SOURCE_SPACES.

  try
    if nargin ~= 1
      error ('qel_core:badArgument', 'usage: inv = qel_read_inverse (F) (%d inputs given)', nargin);
    end
    src = qel_src_open (F);
    closer = onCleanup (@() qel_src_close (src));
    T = qel_src_tags (src);
    inv = qel_inv_read (qel_src_span (src), T);
  catch err
    qel_err_rethrow (err, 'qel_read_inverse');
  end
end
