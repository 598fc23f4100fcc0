function g = qel_info_general (V, T, own, mi, dev_head_t)
%QEL_INFO_GENERAL  The single-tag items of a measurement info.
%
%   g = qel_info_general (V, T, own, mi, dev_head_t): from the info's own
%   tags own (the last tag of each kind, as MNE-Python reads them):
%   experimenter, description, proj_id (a column), proj_name, utc_offset,
%   gantry_angle, custom_ref_applied (0 without a tag), xplotter_layout,
%   kit_system_id, the CTF transforms ctf_head_t (CTF head to head) and
%   dev_ctf_t (CTF device to CTF head) as structs from, to, trans (4 x 4), and acq_pars and
%   acq_stim of the one acquisition-parameter block; [] for what is not
%   there.  As MNE-Python, ctf_head_t may come from the one HPI-result
%   block, and dev_ctf_t is made from dev_head_t and ctf_head_t when the
%   file gives none.
  C = qel_tag_codes ();
  k = T.kind(own);
  % No function handles here: a call of one costs twice a plain call.
  g = struct ();
  g.experimenter = text_or_empty (V, T, own(k == C.FIFF_EXPERIMENTER));
  g.description = text_or_empty (V, T, own(k == C.FIFF_DESCRIPTION));
  g.proj_id = values (V, T, own(k == C.FIFF_PROJ_ID));
  g.proj_name = text_or_empty (V, T, own(k == C.FIFF_PROJ_NAME));
  g.utc_offset = text_or_empty (V, T, own(k == C.FIFF_UTC_OFFSET));
  g.gantry_angle = qel_tag_read (V, T, own(k == C.FIFF_GANTRY_ANGLE), 'number');
  g.custom_ref_applied = qel_tag_read (V, T, own(k == C.FIFF_MNE_CUSTOM_REF | k == C.OLD_CUSTOM_REF), ...
                                  'whole', C.FIFFV_MNE_CUSTOM_REF_OFF);
  g.xplotter_layout = text_or_empty (V, T, own(k == C.FIFF_XPLOTTER_LAYOUT));
  g.kit_system_id = qel_tag_read (V, T, own(k == C.FIFF_MNE_KIT_SYSTEM_ID), 'whole');

  ctf_head = [C.FIFFV_MNE_COORD_CTF_HEAD, C.FIFFV_COORD_HEAD];
  dev_ctf = [C.FIFFV_MNE_COORD_CTF_DEVICE, C.FIFFV_MNE_COORD_CTF_HEAD];
  g.ctf_head_t = [];
  g.dev_ctf_t = [];
  for i = own(k == C.FIFF_COORD_TRANS)
    tr = qel_info_transform (V, T, i);
    if tr.from == ctf_head(1) && tr.to == ctf_head(2)
      g.ctf_head_t = tr;
    elseif tr.from == dev_ctf(1) && tr.to == dev_ctf(2)
      g.dev_ctf_t = tr;
    end
  end
  if isempty (g.ctf_head_t)
    hr = qel_tag_find_blocks (T, C.FIFFB_HPI_RESULT, mi);
    if numel (hr) == 1
      for i = qel_tag_dir (T, hr, C.FIFF_COORD_TRANS)
        tr = qel_info_transform (V, T, i);
        if tr.from == ctf_head(1) && tr.to == ctf_head(2)
          g.ctf_head_t = tr;
          break;
        end
      end
    end
  end
  if ~isempty (dev_head_t) && ~isempty (g.ctf_head_t) && isempty (g.dev_ctf_t)
    % MNE-Python's own, from the device frame (not the CTF device's).
    g.dev_ctf_t = struct ('from', C.FIFFV_COORD_DEVICE, 'to', C.FIFFV_MNE_COORD_CTF_HEAD, ...
                          'trans', (g.ctf_head_t.trans \ eye (4)) * dev_head_t);
  end

  g.acq_pars = [];
  g.acq_stim = [];
  ap = qel_tag_find_blocks (T, C.FIFFB_DACQ_PARS, mi);
  if numel (ap) == 1
    d = qel_tag_dir (T, ap);
    g.acq_pars = text_or_empty (V, T, d(T.kind(d) == C.FIFF_DACQ_PARS));
    g.acq_stim = text_or_empty (V, T, d(T.kind(d) == C.FIFF_DACQ_STIM));
  end
end

function s = text_or_empty (V, T, t)
  s = [];
  if ~isempty (t)
    s = qel_tag_read (V, T, t, 'text');
  end
end

function v = values (V, T, t)
  v = [];
  if ~isempty (t)
    v = double (qel_tag_read (V, T, t, 'values'));
  end
end
