function types = qel_chan_types (info)
%QEL_CHAN_TYPES  MNE-Python's channel_type of every channel of an info.
%
%   types = qel_chan_types (info): a 1 x nchan cell ('mag', 'grad',
%   'eeg', 'stim', ...): by the kind, then for MEG the unit and for EEG and
%   fNIRS the coil type.  A kind or value MNE-Python does not know is
%   qel_core:badChannel, as there.
  C = qel_tag_codes ();
  kinds = [C.FIFFV_MEG_CH, C.FIFFV_REF_MEG_CH, C.FIFFV_EEG_CH, C.FIFFV_STIM_CH, C.FIFFV_EOG_CH, ...
           C.FIFFV_EMG_CH, C.FIFFV_ECG_CH, C.FIFFV_RESP_CH, C.FIFFV_MISC_CH, C.FIFFV_EXCI_CH, ...
           C.FIFFV_IAS_CH, C.FIFFV_SYST_CH, C.FIFFV_SEEG_CH, C.FIFFV_DBS_CH, C.FIFFV_BIO_CH, ...
           C.FIFFV_QUAT_0:C.FIFFV_HPI_MOV, C.FIFFV_DIPOLE_WAVE, C.FIFFV_GOODNESS_FIT, ...
           C.FIFFV_ECOG_CH, C.FIFFV_FNIRS_CH, C.FIFFV_TEMPERATURE_CH, C.FIFFV_GALVANIC_CH];
  names = [{'meg', 'ref_meg', 'eeg', 'stim', 'eog', 'emg', 'ecg', 'resp', 'misc', 'exci', 'ias', ...
            'syst', 'seeg', 'dbs', 'bio'}, repmat({'chpi'}, 1, C.FIFFV_HPI_MOV - C.FIFFV_QUAT_0 + 1), ...
           {'dipole', 'gof', 'ecog', 'fnirs', 'temperature', 'gsr'}];
  eeg_coils = [C.FIFFV_COIL_EEG, C.FIFFV_COIL_EEG_BIPOLAR, C.FIFFV_COIL_NONE, C.FIFFV_COIL_EEG_CSD];
  eeg_names = {'eeg', 'eeg', 'eeg', 'csd'};
  fnirs_coils = [C.FIFFV_COIL_FNIRS_HBO, C.FIFFV_COIL_FNIRS_HBR, C.FIFFV_COIL_FNIRS_CW_AMPLITUDE, ...
                 C.FIFFV_COIL_FNIRS_OD, C.FIFFV_COIL_FNIRS_FD_AC_AMPLITUDE, C.FIFFV_COIL_FNIRS_FD_PHASE];
  fnirs_names = {'hbo', 'hbr', 'fnirs_cw_amplitude', 'fnirs_od', 'fnirs_fd_ac_amplitude', 'fnirs_fd_phase'};

  chs = info.chs;
  n = numel (chs);
  types = cell (1, n);
  kind = [chs.kind];
  [ok, at] = ismember (kind, kinds);
  % Every channel by vectors when none is at fault (a loop over 306
  % channels is most of a small call); else the loop, which names the first.
  plain = all (ok) && numel (kind) == n && all (isfield (chs, {'unit', 'coil_type'}));
  if plain
    unit = [chs.unit];
    coil = [chs.coil_type];
    plain = numel (unit) == n && numel (coil) == n;
  end
  if plain
    types(:) = names(at);
    meg = kind == C.FIFFV_MEG_CH;
    grad = meg & unit == C.FIFF_UNIT_T_M;
    mag = meg & unit == C.FIFF_UNIT_T;
    [eeg_ok, eeg_at] = ismember (coil, eeg_coils);
    [fn_ok, fn_at] = ismember (coil, fnirs_coils);
    eeg = kind == C.FIFFV_EEG_CH;
    fn = kind == C.FIFFV_FNIRS_CH;
    if all (grad | mag | ~meg) && all (eeg_ok(eeg)) && all (fn_ok(fn))
      types(grad) = {'grad'};
      types(mag) = {'mag'};
      types(eeg) = eeg_names(eeg_at(eeg));
      types(fn) = fnirs_names(fn_at(fn));
      return;
    end
  end
  for j = 1:n
    if ~ok(j)
      error ('qel_core:badChannel', 'channel ''%s'' is of kind %d, which has no channel type', ...
             qel_err_text (info.ch_names{j}), kind(j));
    end
    c = chs(j);
    switch kind(j)
      case C.FIFFV_MEG_CH
        if c.unit == C.FIFF_UNIT_T_M
          t = 'grad';
        elseif c.unit == C.FIFF_UNIT_T
          t = 'mag';
        else
          error ('qel_core:badChannel', 'MEG channel ''%s'' has unit %d, neither T nor T/m', ...
                 qel_err_text (info.ch_names{j}), c.unit);
        end
      case C.FIFFV_EEG_CH
        t = pick_by (c.coil_type, eeg_coils, eeg_names, 'EEG', info.ch_names{j});
      case C.FIFFV_FNIRS_CH
        t = pick_by (c.coil_type, fnirs_coils, fnirs_names, 'fNIRS', info.ch_names{j});
      otherwise
        t = names{at(j)};
    end
    types{j} = t;
  end
end

function t = pick_by (coil, coils, names, what, name)
  k = find (coils == coil, 1);
  if isempty (k)
    error ('qel_core:badChannel', '%s channel ''%s'' has coil type %d, which has no channel type', ...
           what, qel_err_text (name), coil);
  end
  t = names{k};
end
