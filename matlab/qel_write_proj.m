function qel_write_proj (F, projs, varargin)
%QEL_WRITE_PROJ  Write SSP projectors as a -proj.fif file, as mne.write_proj does.
%
%   qel_write_proj (F, projs)
%   qel_write_proj (F, projs, 'overwrite', true)
%
%   projs is a struct array in the form of info.projs or qel_read_proj
%   (desc, kind, active, col_names, data; explained_var written where it
%   is there and not []).  The file holds one projector block between the
%   file's opening and closing tags, MNE-Python's bytes but for the
%   machine id (the vectors as float32).  A name that does not end in
%   -proj.fif, -proj.fif.gz, _proj.fif or _proj.fif.gz is a
%   qel_core:fileName warning, as MNE-Python warns; the file is written.
%   Malformed projectors are qel_core:badArgument before any file is
%   made.  An existing file is kept unless 'overwrite' is true.
%
%   Example:
%     info = qel_read_info ('run01_raw.fif');
%     qel_write_proj ('run01-proj.fif', info.projs);
%
%   See also QEL_READ_PROJ.

  try
    usage = 'usage: qel_write_proj (F, projs, ''overwrite'', false)';
    overwrite = qel_opt_overwrite (nargin, varargin, usage, 'qel_write_proj', F);
    projs = qel_proj_check (projs, 'projs');
    qel_out_fif_name (F, 'projection', {'-proj.fif', '-proj.fif.gz', '_proj.fif', '_proj.fif.gz'});
    qel_out_set ({F}, overwrite, @(W, k) write_file (W, projs));
  catch err
    qel_err_rethrow (err, 'qel_write_proj');
  end
end

function write_file (W, projs)
  qel_out_fiff (W, 'start');
  qel_proj_write (W, projs);
  qel_out_fiff (W, 'end');
end
