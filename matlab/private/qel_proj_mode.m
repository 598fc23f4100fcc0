function mode = qel_proj_mode (v)
%QEL_PROJ_MODE  The 'proj' option of qel_epochs: true, false or 'delayed'.
%
%   mode = qel_proj_mode (v): a logical for true or false (or a number),
%   or 'delayed' (any case), as mne.Epochs takes proj; anything else is
%   qel_core:badArgument.
  if ischar (v) && strcmpi (v, 'delayed')
    mode = 'delayed';
  elseif (islogical (v) || isnumeric (v)) && isscalar (v) && ~isnan (double (v))
    mode = logical (v);
  else
    error ('qel_core:badArgument', 'proj must be true, false or ''delayed''');
  end
end
