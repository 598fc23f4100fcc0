function fwd = qel_read_forward (F, varargin)
%QEL_READ_FORWARD  Read a forward solution (-fwd.fif).
%
%   fwd = qel_read_forward (F, name, value, ...)
%
%   F is a file name (-fwd.fif, -fwd.fif.gz) or the bytes of a FIFF file as
%   a uint8 vector.  fwd is what MNE-Python's
%     convert_forward_solution(read_forward_solution(F, include=, exclude=),
%                              surf_ori=, force_fixed=)
%   gives, with the options
%     'include'      channel names to keep ({}, the default: all)
%     'exclude'      channel names to leave out ({}; 'bads': the info's bads)
%     'surf_ori'     true: three components per source in a basis whose
%                    third axis is the source's normal (default false)
%     'force_fixed'  true: one component per source, along its normal
%                    (the mean normal of its patch where the source space
%                    has patch information; default false)
%   and the fields
%     sol           the lead field: nrow (channels), ncol, row_names
%                   (channel names), col_names, data (nchan x ncol)
%     sol_grad      its gradient with respect to the source positions, or []
%     source_ori    1 fixed, 2 free orientations
%     surf_ori      true when the components are turned to the surface
%     coord_frame   the frame of the sources (4 head, 5 MRI)
%     nsource, nchan
%     source_rr     nsource x 3 source positions (m)
%     source_nn     the orientation of each column of data (ncol x 3)
%     mri_head_t    the MRI-to-head transform (from, to, trans 4 x 4)
%     src           the source spaces (see QEL_READ_SOURCE_SPACES), in the
%                   solution's frame
%     info          the channels' info: chs, ch_names, nchan, bads,
%                   dev_head_t, mri_head_t, mri_file, mri_id, meas_file,
%                   meas_id, custom_ref_applied (as QEL_READ_INFO gives them)
%
%   Example:
%     fwd = qel_read_forward ('sample-fwd.fif', 'force_fixed', true, 'exclude', 'bads');
%     L = fwd.sol.data;                  % channels x sources
%
%   See also QEL_READ_SOURCE_SPACES, QEL_READ_INVERSE.

  try
    if nargin < 1
      error ('qel_core:badArgument', 'usage: fwd = qel_read_forward (F, name, value, ...)');
    end
    opt = qel_opt_parse (struct ('include', {{}}, 'exclude', {{}}, 'surf_ori', false, 'force_fixed', false), varargin);
    surf_ori = qel_opt_flag (opt.surf_ori, 'surf_ori');
    force_fixed = qel_opt_flag (opt.force_fixed, 'force_fixed');
    src = qel_src_open (F);
    closer = onCleanup (@() qel_src_close (src));
    T = qel_src_tags (src);
    fwd = qel_fwd_read (qel_src_span (src), T);
    fwd = qel_fwd_pick (fwd, opt.include, opt.exclude);
    fwd = qel_fwd_convert (fwd, surf_ori, force_fixed);
  catch err
    qel_err_rethrow (err, 'qel_read_forward');
  end
end
