function units = qel_ft_chanunit (info)
%QEL_FT_CHANUNIT  FieldTrip's chanunit of every channel of an info.
%
%   units = qel_ft_chanunit (info): nchan x 1 cell, from the FIFF unit:
%   'T/m', 'T', 'V', 'Am', else 'unknown'.  These name the units the data
%   come in (SI, as our readers give them); FieldTrip's own FIFF path says
%   'uV' for the EEG channels of a recording without MEG, whose data are
%   in V too.

  C = qel_tag_codes ();
  unit = [info.chs.unit];
  units = repmat ({'unknown'}, numel (unit), 1);
  units(unit == C.FIFF_UNIT_T_M) = {'T/m'};
  units(unit == C.FIFF_UNIT_T) = {'T'};
  units(unit == C.FIFF_UNIT_V) = {'V'};
  units(unit == C.FIFF_UNIT_AM) = {'Am'};
end
