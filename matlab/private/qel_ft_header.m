function hdr = qel_ft_header (R)
%QEL_FT_HEADER  FieldTrip's header of an open raw recording.
%
%   hdr = qel_ft_header (R): R from qel_raw_open (F, 'raw').  See
%   qel_fieldtrip for the fields.

  info = R.info;
  hdr = struct ();
  hdr.Fs = double (info.sfreq);
  hdr.nChans = double (info.nchan);
  hdr.nSamples = double (R.n_times);
  % FieldTrip's own FIFF path counts its time axis from first_samp.
  hdr.nSamplesPre = -double (info.first_samp);
  hdr.nTrials = 1;
  hdr.label = reshape (info.ch_names, [], 1);
  hdr.chantype = qel_ft_chantype (info);
  hdr.chanunit = qel_ft_chanunit (info);
  [grad, elec] = qel_ft_sens (info);
  if ~isempty (grad)
    hdr.grad = grad;
  end
  if ~isempty (elec)
    hdr.elec = elec;
  end
  hdr.orig = info;
end
