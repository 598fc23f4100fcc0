function projs = qel_read_proj (F)
%QEL_READ_PROJ  Read SSP projectors (-proj.fif), as mne.read_proj reads them.
%
%   projs = qel_read_proj (F)
%
%   F is a file name (.fif, .fif.gz) or the bytes of a FIFF file as a
%   uint8 vector.  projs holds the items of the file's first projector
%   block (wherever it lies: a -proj.fif, or a covariance or raw file's),
%   a 1 x n struct array in the form of qel_read_info's info.projs, with
%   the explained variance besides:
%
%     desc           the description
%     kind           the projector kind (1 field, 2 dipole, 3 EEG average
%                    reference, ...)
%     active         true when marked active
%     col_names      1 x ncol cell of the channel names
%     data           nvec x ncol, double (the stored float32 values)
%     explained_var  a PCA projector's explained variance, [] when not
%                    stored (MNE-Python's None)
%
%   A file without projectors gives an empty struct array, as read_proj
%   gives [].  A name that does not end in -proj.fif, -proj.fif.gz,
%   _proj.fif or _proj.fif.gz is a qel_core:fileName warning, as
%   MNE-Python warns.
%
%   Example:
%     projs = qel_read_proj ('sample_audvis_ecg-proj.fif');
%     {projs.desc}
%
%   See also QEL_WRITE_PROJ, QEL_READ_INFO.

  try
    if nargin ~= 1
      error ('qel_core:badArgument', 'qel_read_proj: usage: projs = qel_read_proj (F) (%d inputs given)', nargin);
    end
    if ischar (F)
      qel_out_fif_name (F, 'projection', {'-proj.fif', '-proj.fif.gz', '_proj.fif', '_proj.fif.gz'});
    end
    src = qel_src_open (F);
    closer = onCleanup (@() qel_src_close (src));
    [projs, ev] = qel_proj_read (qel_src_span (src), qel_src_tags (src), 0, {});
    [projs.explained_var] = ev{:};
    projs = reshape (projs, 1, []);
  catch err
    qel_err_rethrow (err, 'qel_read_proj');
  end
end
