function T = qel_read_trans (F, varargin)
%QEL_READ_TRANS  Read a coordinate transform (-trans.fif), as mne.read_trans reads it.
%
%   T = qel_read_trans (F)
%   T = qel_read_trans (F, 'return_all', true)
%
%   F is a file name (.fif, .fif.gz) or the bytes of a FIFF file as a
%   uint8 vector: a -trans.fif, or any file with a transform inside it
%   (an MNE block of a source space, forward or inverse solution).  T is
%   its first coordinate transform (with 'return_all', every one, a 1 x n
%   struct array), with the fields
%
%     from   the frame it maps from (a FIFFV_COORD_* code, such as 4 head,
%            5 MRI)
%     to     the frame it maps to
%     trans  4 x 4, double: the stored float32 rotation and translation
%            (the stored inverse is not used, as MNE-Python uses it not)
%
%   A file without a transform is qel_core:noTransform.
%
%   Example:
%     T = qel_read_trans ('sample-trans.fif');
%     p_mri = T.trans * [p_head; 1];
%
%   See also QEL_WRITE_TRANS, QEL_READ_INFO.

  try
    usage = 'usage: T = qel_read_trans (F, ''return_all'', false)';
    if nargin < 1
      error ('qel_core:badArgument', 'qel_read_trans: %s (%d inputs given)', usage, nargin);
    end
    opt = qel_opt_parse (struct ('return_all', false), varargin, usage);
    all = qel_opt_flag (opt.return_all, 'return_all');
    src = qel_src_open (F);
    closer = onCleanup (@() qel_src_close (src));
    T = qel_trans_read (qel_src_span (src), qel_src_tags (src), all);
  catch err
    qel_err_rethrow (err, 'qel_read_trans');
  end
end
