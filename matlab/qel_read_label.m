function label = qel_read_label (F)
%QEL_READ_LABEL  Read a label file (.label), as mne.read_label reads it.
%
%   label = qel_read_label (F)
%
%   F ends in lh.label or rh.label (or starts with lh. or rh.).  label has
%   the fields of MNE-Python's Label:
%
%     vertices  1 x n, 0-based, sorted
%     pos       n x 3, m (the file's mm times 1e-3)
%     values    1 x n
%     hemi      'lh' or 'rh', from the name
%     comment   the first line, less its first character ('#')
%     subject   [] (the file does not store it)
%     color     [] (the file does not store it)
%     name      the name less .label (for lh.NAME.label: lh.NAME-lh), as
%               read_label forms it
%     filename  F
%
%   A name without a hemisphere is qel_core:badArgument; a count that is
%   not the number of vertex lines, a line of other than 5 numbers or a
%   vertex listed twice qel_core:badFile.
%
%   Example:
%     L = qel_read_label ('Aud-lh.label');
%
%   See also QEL_WRITE_LABEL, QEL_READ_STC.

  try
    if nargin ~= 1
      error ('qel_core:badArgument', 'qel_read_label: usage: label = qel_read_label (F) (%d inputs given)', nargin);
    end
    label = qel_label_read (F);
  catch err
    qel_err_rethrow (err, 'qel_read_label');
  end
end
