function qel_write_trans (F, T, varargin)
%QEL_WRITE_TRANS  Write a coordinate transform as a -trans.fif file, as mne.write_trans does.
%
%   qel_write_trans (F, T)
%   qel_write_trans (F, T, 'overwrite', true)
%
%   T has from, to (frame codes) and trans (4 x 4), as qel_read_trans
%   gives it.  The file holds one transform tag (the rotation and
%   translation as float32, then those of the inverse) between the file's
%   opening and closing tags: MNE-Python's bytes but for the machine id.
%   A name that does not end in -trans.fif, -trans.fif.gz, _trans.fif or
%   _trans.fif.gz is a qel_core:fileName warning, as MNE-Python warns;
%   the file is written.  A frame that is not a whole int32 number, or a
%   trans that is not a finite 4 x 4 or is singular (MNE-Python fails
%   inverting it), is qel_core:badValue before any file is made.  An
%   existing file is kept unless 'overwrite' is true.
%
%   Example:
%     T = qel_read_trans ('sample-trans.fif');
%     qel_write_trans ('copy-trans.fif', T);
%
%   See also QEL_READ_TRANS.

  try
    usage = 'usage: qel_write_trans (F, T, ''overwrite'', false)';
    overwrite = qel_opt_overwrite (nargin, varargin, usage, 'qel_write_trans', F);
    T = qel_trans_check (T, 'T');
    qel_out_fif_name (F, 'trans', {'-trans.fif', '-trans.fif.gz', '_trans.fif', '_trans.fif.gz'});
    qel_out_set ({F}, overwrite, @(W, k) qel_trans_write (W, T));
  catch err
    qel_err_rethrow (err, 'qel_write_trans');
  end
end
