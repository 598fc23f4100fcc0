function qel_ft_check_hdr (hdr)
%QEL_FT_CHECK_HDR  The hdr FieldTrip passes back: a struct with nChans.
%
%   qel_ft_check_hdr (hdr): qel_core:badArgument unless hdr is a struct
%   with the fields of a FieldTrip header (a header of another format would
%   give wrong sizes without a word).

  if ~isstruct (hdr) || ~isscalar (hdr) || ~all (isfield (hdr, {'nChans', 'nSamples', 'nTrials'}))
    error ('qel_core:badArgument', 'qel_fieldtrip: hdr must be the header struct qel_fieldtrip (filename) gives (a %s given)', class (hdr));
  end
end
