function D = qel_filt_iir (params, f_pass, sfreq, btype)
%QEL_FILT_IIR  An IIR filter's sections and padding, as MNE-Python's construct_iir_filter gives them.
%
%   D = qel_filt_iir (params, f_pass, sfreq, btype): params the
%   iir_params struct ([] for MNE's default: order 4, ftype 'butter',
%   output 'sos'); f_pass the edges in Hz; btype 'lowpass', 'highpass',
%   'bandpass' or 'bandstop'.  params.sos, when given, is used as it is;
%   else a Butterworth of params.order (qel_filt_butter).  D has order,
%   ftype, output, padlen (params.padlen, else the ringing of the impulse
%   response, qel_filt_ringing) and sos, as the dict MNE gives; D.method
%   is 'iir'.  Other designs (ftype other than 'butter', gpass and gstop,
%   output 'ba') are qel_core:unsupported.
  if isempty (params)
    params = struct ('order', 4, 'ftype', 'butter', 'output', 'sos');
  elseif isequal (fieldnames (params), {'output'})
    params = struct ('order', 4, 'ftype', 'butter', 'output', params.output);
  end
  known = {'order', 'ftype', 'output', 'padlen', 'sos', 'rp', 'rs'};
  f = fieldnames (params);
  other = f(~ismember (f, known));
  if ~isempty (other)
    error ('qel_core:unsupported', 'iir_params field ''%s'' is not supported (known: %s)', other{1}, ...
           strjoin (known, ', '));
  end
  if isfield (params, 'output') && ~strcmp (params.output, 'sos')
    error ('qel_core:unsupported', 'iir_params.output ''%s'' is not supported: only ''sos''', ...
           qel_opt_value_text (params.output));
  end
  D = params;
  if isfield (params, 'sos')
    sos = double (params.sos);
    if ndims (sos) ~= 2 || size (sos, 2) ~= 6 || isempty (sos) || ~isreal (sos) || any (~isfinite (sos(:)))
      error ('qel_core:badArgument', 'iir_params.sos must be real second-order sections, n x 6');
    end
  else
    if ~isfield (params, 'ftype') || ~ischar (params.ftype) || ~any (strcmp (params.ftype, {'butter', 'butterworth'}))
      error ('qel_core:unsupported', 'iir_params.ftype must be ''butter'' (other IIR designs are not supported)');
    end
    N = [];
    if isfield (params, 'order')
      N = params.order;
    end
    if ~(isnumeric (N) && isscalar (N) && N == fix (N) && N >= 1)
      error ('qel_core:badArgument', 'iir_params.order must be a whole number >= 1, not %s', qel_opt_value_text (N));
    end
    Wn = f_pass / (sfreq / 2);
    if any (Wn <= 0 | Wn >= 1)
      error ('qel_core:badArgument', 'the IIR edges (%s Hz) must lie between 0 and Nyquist (%g Hz)', ...
             num2str (f_pass), sfreq / 2);
    end
    sos = qel_filt_butter (double (N), Wn, btype);
  end
  for s = 1:size (sos, 1)
    if any (abs (roots (sos(s, 4:6))) > 1)
      error ('qel_core:badArgument', 'the filter''s poles lie outside the unit circle: it would be unstable');
    end
  end
  if ~isfield (params, 'padlen')
    D.padlen = qel_filt_ringing (sos);
  end
  D.sos = sos;
  D.method = 'iir';
end
