function info = qel_info_pick (info, picks)
%QEL_INFO_PICK  A measurement info limited to some of its channels.
%
%   info = qel_info_pick (info, picks): the channels of the 1-based indices
%   picks, in their order (ch_names, chs, nchan), and what MNE-Python's
%   pick_info keeps with them: the bad channels among them; no CTF
%   compensation matrices when a matrix that applies to a kept channel
%   needs one that is not kept, else each matrix's rows of the kept
%   channels; custom_ref_applied off when no good EEG, ECoG, sEEG or DBS
%   channel is left.
  C = qel_tag_codes ();
  names = info.ch_names(picks);
  if isfield (info, 'comps') && ~isempty (info.comps)
    need = {};
    for c = reshape (info.comps, 1, [])
      if any (ismember (c.data.row_names, names))
        need = [need, reshape(c.data.col_names, 1, [])]; %#ok<AGROW>
      end
    end
    if ~all (ismember (need, names))
      info.comps = info.comps([]);
    end
    for j = 1:numel (info.comps)
      keep = ismember (info.comps(j).data.row_names, names);
      info.comps(j).rowcals = info.comps(j).rowcals(keep);
      info.comps(j).data.nrow = sum (keep);
      info.comps(j).data.row_names = info.comps(j).data.row_names(keep);
      info.comps(j).data.data = info.comps(j).data.data(keep, :);
    end
  end
  info.ch_names = names;
  info.chs = info.chs(picks);
  info.nchan = numel (picks);
  info.bads = info.bads(ismember (info.bads, info.ch_names));
  if isfield (info, 'custom_ref_applied') && info.custom_ref_applied ~= 0
    electrode = [C.FIFFV_EEG_CH, C.FIFFV_ECOG_CH, C.FIFFV_SEEG_CH, C.FIFFV_DBS_CH];
    good = ~ismember (info.ch_names, info.bads);
    if ~any (ismember ([info.chs(good).kind], electrode))
      info.custom_ref_applied = C.FIFFV_MNE_CUSTOM_REF_OFF;
    end
  end
end
