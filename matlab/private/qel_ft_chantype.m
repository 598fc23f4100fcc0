function types = qel_ft_chantype (info)
%QEL_FT_CHANTYPE  FieldTrip's chantype of every channel of an info.
%
%   types = qel_ft_chantype (info): nchan x 1 cell of FieldTrip's words,
%   by its rules for FIFF channels: the kind, for MEG the coil type, for
%   stim channels the logical number; then, for the channels still
%   'unknown', its label rules (the CTF names of MEG and reference
%   channels, the part before a dash, then the label prefixes ecg/ekg, emg, eog, lfp, eeg,
%   trigger).  Unlike FieldTrip, the coil type is taken without the
%   compensation grade in its upper 16 bits, so that the MEG channels of a
%   CTF recording stored at grade 3 are 'megaxial', not 'unknown'; and
%   the reference channels of CTF (kind REF_MEG, which FieldTrip's kind
%   rules miss) are typed by its CTF label rules.

  C = qel_tag_codes ();
  chs = info.chs;
  n = numel (chs);
  types = repmat ({'unknown'}, n, 1);
  kind = [chs.kind];
  coil = mod (double ([chs.coil_type]), 65536);
  logno = double ([chs.logno]);
  meg = kind == C.FIFFV_MEG_CH;
  types(meg & ismember (coil, [2, 3012, 3013, 3014, 3015])) = {'megplanar'};
  types(meg & ismember (coil, [2000, 3022, 3023, 3024, 3025, 4001, 7002, 7003, 8001, 8002, 8101, 8201])) = {'megmag'};
  types(meg & ismember (coil, [4002, 5001, 6001, 7001, 7501, 9001, 9101, 9102])) = {'megaxial'};
  types(meg & ismember (coil, [4003, 5002, 6002, 7004, 7502, 4004, 4005, 5003, 5004, 7503])) = {'ref'};
  named = {C.FIFFV_EEG_CH, 'eeg'; C.FIFFV_MCG_CH, 'mcg'; C.FIFFV_EOG_CH, 'eog'; C.FIFFV_EMG_CH, 'emg'; ...
           C.FIFFV_ECG_CH, 'ecg'; C.FIFFV_MISC_CH, 'misc'; C.FIFFV_RESP_CH, 'respiration'};
  for k = 1:size (named, 1)
    types(kind == named{k, 1}) = named(k, 2);
  end
  stim = find (kind == C.FIFFV_STIM_CH);
  if ~isempty (stim)
    L = logno(stim);
    if any (L == 101 | L == 102)
      % Newer systems: STI101 (and STI102) digital, STI001.. pseudo-analog.
      types(stim) = {'other trigger'};
      types(stim(L <= 32)) = {'analog trigger'};
      types(stim(L == 101 | L == 102)) = {'digital trigger'};
    elseif any (L == 14 | L == 15 | L == 16)
      types(stim) = {'other trigger'};
      types(stim(L <= 13)) = {'analog trigger'};
      types(stim(L == 14 | L == 15 | L == 16)) = {'digital trigger'};
    else
      types(stim) = {'other trigger'};
    end
  end
  label = reshape (info.ch_names, [], 1);
  ctf = find (strcmp (types, 'unknown') & (meg | kind == C.FIFFV_REF_MEG_CH).');
  rules = {'^M[ZLR][A-Z][0-9][0-9]$', 'meggrad'; '^S[LR][0-9][0-9]$', 'meggrad'; ...
           '^B[GPQR][0-9]$', 'refmag'; '^[GPQR][0-9][0-9]$', 'refgrad'};
  % CTF names carry the system's number after a dash (BG1-4302).
  stem = regexprep (label(ctf), '-.*$', '');
  for k = 1:size (rules, 1)
    hit = ~cellfun (@isempty, regexp (stem, rules{k, 1}, 'once'));
    types(ctf(hit)) = rules(k, 2);
  end
  prefixes = {'ecg', 'ecg'; 'ekg', 'ecg'; 'emg', 'emg'; 'eog', 'eog'; 'heog', 'eog'; 'veog', 'eog'; ...
              'lfp', 'lfp'; 'eeg', 'eeg'; 'trigger', 'trigger'; 'trig', 'trigger'; 'dtrig', 'trigger'};
  low = lower (label);
  for k = 1:size (prefixes, 1)
    hit = strcmp (types, 'unknown') & strncmp (low, prefixes{k, 1}, numel (prefixes{k, 1}));
    types(hit) = prefixes(k, 2);
  end
end
