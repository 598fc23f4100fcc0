function opt = qel_filt_options (opt, args, usage)
%QEL_FILT_OPTIONS  The filter options of qel_filter and qel_notch_filter, checked.
%
%   opt = qel_filt_options (opt, args, usage): name-value pairs args over
%   the defaults opt (qel_opt_parse), then each value checked: picks (as
%   qel_chan_picks takes them, [] for the data channels), filter_length
%   ('auto', a time as '10s' or '100ms', or a whole number of samples),
%   the transition bandwidths ('auto' or Hz > 0), method ('fir', 'fft' its
%   other name, or 'iir'), iir_params (a struct; [] for MNE's Butterworth
%   of order 4), phase, fir_window, fir_design, pad, skip_by_annotation
%   (text or a cell of text).
  opt = qel_opt_parse (opt, args, usage);
  opt.method = qel_opt_choice (opt.method, 'method', {'fir', 'fft', 'iir'});
  if strcmp (opt.method, 'fft')
    opt.method = 'fir';
  end
  opt.phase = qel_opt_choice (opt.phase, 'phase', {'zero', 'zero-double', 'linear'});
  opt.fir_window = qel_opt_choice (opt.fir_window, 'fir_window', {'hamming', 'hann', 'blackman'});
  opt.fir_design = qel_opt_choice (opt.fir_design, 'fir_design', {'firwin'});
  if ~(ischar (opt.pad) && isempty (opt.pad))
    opt.pad = qel_opt_choice (opt.pad, 'pad', {'reflect_limited', 'edge', 'constant'});
  end
  fl = opt.filter_length;
  if ~ischar (fl) && ~(isnumeric (fl) && isscalar (fl) && isreal (fl) && isfinite (fl) && fl == fix (fl))
    error ('qel_core:badArgument', 'filter_length must be ''auto'', a time such as ''10s'', or whole samples, not %s', ...
           qel_opt_value_text (fl));
  end
  if isnumeric (fl)
    opt.filter_length = double (fl);
  end
  for f = {'l_trans_bandwidth', 'h_trans_bandwidth'}
    v = opt.(f{1});
    if ischar (v)
      qel_opt_choice (v, f{1}, {'auto'}, {'a positive number of Hz'});
    elseif ~(isnumeric (v) && isscalar (v) && isreal (v) && isfinite (v) && v > 0)
      error ('qel_core:badArgument', '%s must be ''auto'' or a positive number of Hz, not %s', f{1}, ...
             qel_opt_value_text (v));
    else
      opt.(f{1}) = double (v);
    end
  end
  if ~strcmp (opt.method, 'iir') && ~isempty (opt.iir_params)
    error ('qel_core:badArgument', 'iir_params must be empty unless method is ''iir''');
  end
  if ~isempty (opt.iir_params) && ~(isstruct (opt.iir_params) && isscalar (opt.iir_params))
    error ('qel_core:badArgument', 'iir_params must be a struct, not a %s', class (opt.iir_params));
  end
  s = opt.skip_by_annotation;
  if ischar (s)
    s = {s};
  end
  if ~iscellstr (s)
    error ('qel_core:badArgument', 'skip_by_annotation must be text or a cell of text');
  end
  opt.skip_by_annotation = reshape (s, 1, []);
end
