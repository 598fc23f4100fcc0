function hdr = qel_ft_header (R, ns, pre, ntr)
%QEL_FT_HEADER  FieldTrip's header of an open raw recording, or of trials.
%
%   hdr = qel_ft_header (R): R from qel_raw_open (F, 'raw') (R.info and
%   R.n_times).  hdr = qel_ft_header (R, ns, pre, ntr): the header of ntr
%   trials of ns samples, pre of them before time 0 (epochs and evoked
%   sets).  See qel_fieldtrip for the fields.
  info = R.info;
  if nargin < 2
    % FieldTrip's own FIFF path counts its time axis from first_samp.
    [ns, pre, ntr] = deal (R.n_times, -info.first_samp, 1);
  end
  hdr = struct ();
  hdr.Fs = double (info.sfreq);
  hdr.nChans = double (info.nchan);
  hdr.nSamples = double (ns);
  hdr.nSamplesPre = double (pre);
  hdr.nTrials = double (ntr);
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
