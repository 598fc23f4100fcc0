function qel_write_label (F, label, varargin)
%QEL_WRITE_LABEL  Write a label file, as Label.save (write_label) writes it.
%
%   qel_write_label (F, label)
%   qel_write_label (F, label, 'overwrite', true)
%
%   label has vertices (rising whole numbers), pos (n x 3, m), values,
%   hemi ('lh' or 'rh') and comment, as qel_read_label gives them.  The
%   file is named as write_label names it: F less .label, with -lh or -rh
%   added unless the name starts or ends with the hemisphere, then
%   .label.  Its bytes are MNE-Python's: '#comment', the count, and one
%   line '%d %f %f %f %f' per vertex, positions in mm.  Unlike
%   write_label, an existing file is kept (qel_core:fileExists) unless
%   'overwrite' is true, and a comment of more than one line is
%   qel_core:badValue (it would not read back).
%
%   Example:
%     L = qel_read_label ('Aud-lh.label');
%     L.values(:) = 1;
%     qel_write_label ('Aud-ones-lh.label', L);
%
%   See also QEL_READ_LABEL.

  try
    usage = 'usage: qel_write_label (F, label, ''overwrite'', false)';
    overwrite = qel_opt_overwrite (nargin, varargin, usage, 'qel_write_label');
    P = qel_label_check (F, label);
    qel_out_set ({P.name}, overwrite, @(W, k) qel_label_write (W, P));
  catch err
    qel_err_rethrow (err, 'qel_write_label');
  end
end
