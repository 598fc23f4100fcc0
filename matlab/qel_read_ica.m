function ica = qel_read_ica (F)
%QEL_READ_ICA  Read an ICA solution (-ica.fif).
%
%   ica = qel_read_ica (F)
%
%   F is a file name (-ica.fif, .fif.gz) or the bytes of a FIFF file as a
%   uint8 vector.  ica holds the attributes of the ICA object MNE-Python's
%   read_ica(F) gives, by their names:
%
%     ch_names                 1 x nchan cell, the channels fitted
%     info                     the measurement info (as QEL_READ_INFO), or []
%     method, fit_params       'fastica', 'infomax' or 'picard', and its options
%     n_components, n_pca_components, max_iter, noise_cov, random_state,
%     allow_ref_meg, current_fit ('raw', 'epochs' or 'unfitted')
%     pre_whitener_            nchan x 1, the scale of each channel
%     pca_mean_                1 x nchan
%     pca_components_          nchan x nchan, the PCA's rows
%     pca_explained_variance_  1 x nchan
%     n_components_            the number of components
%     unmixing_matrix_         n_components_ x n_components_
%     mixing_matrix_           its pseudo-inverse (as MNE works it out)
%     exclude                  1 x k components marked for removal (0-based)
%     labels_, n_samples_, n_iter_, reject_   as stored ([] for None)
%
%   The sources of data X (channels x times, in the channels ch_names) are
%     Y = unmixing_matrix_ * pca_components_(1:n_components_, :) * ...
%         bsxfun (@minus, bsxfun (@rdivide, X, pre_whitener_), pca_mean_')
%
%   See also QEL_READ_RAW, QEL_READ_INFO.

  try
    if nargin ~= 1
      error ('qel_core:badArgument', 'usage: ica = qel_read_ica (F) (%d inputs given)', nargin);
    end
    src = qel_src_open (F);
    closer = onCleanup (@() qel_src_close (src));
    T = qel_src_tags (src);
    ica = qel_ica_read (src, T);
  catch err
    qel_err_rethrow (err, 'qel_read_ica');
  end
end
