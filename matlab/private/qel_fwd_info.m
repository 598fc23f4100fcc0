function info = qel_fwd_info (V, T, mri)
%QEL_FWD_INFO  The light measurement info of a forward or inverse operator.
%
%   info = qel_fwd_info (V, T, mri): mri is the parent MRI block; the
%   info is what MNE-Python's _read_forward_meas_info gives, in
%   qel_read_info's forms: mri_file, mri_id, meas_file, meas_id ([] when
%   not stored), chs (1 x nchan struct array, as qel_read_info's, long
%   names in place), ch_names, nchan, mri_head_t, dev_head_t (or
%   ctf_head_t), bads (those that name a channel), custom_ref_applied (0
%   without a tag), and working_dir and command_line where an environment
%   block holds them.  A missing parent measurement block or transform is
%   qel_core:badFile.
  C = qel_tag_codes ();
  meg = qel_tag_find_blocks (T, C.FIFFB_MNE_PARENT_MEAS_FILE, 0);
  if isempty (meg)
    error ('qel_core:badFile', '%s has no parent measurement block', V.src.name);
  end
  meg = meg(1);
  info = struct ();
  info.mri_file = text_of (V, T, mri, C.FIFF_MNE_FILE_NAME);
  info.mri_id = qel_info_id (V, T, first (T, mri, C.FIFF_PARENT_FILE_ID));
  info.meas_file = text_of (V, T, meg, C.FIFF_MNE_FILE_NAME);
  info.meas_id = qel_info_id (V, T, first (T, meg, C.FIFF_PARENT_FILE_ID));
  chtags = qel_tag_dir (T, meg, C.FIFF_CH_INFO);
  [ch, rename] = qel_info_channels (V, T, meg, chtags, numel (chtags));
  if isempty (chtags)
    info.chs = struct ('scanno', {}, 'logno', {}, 'kind', {}, 'coil_type', {}, 'range', {}, 'cal', {}, ...
                       'unit', {}, 'unit_mul', {}, 'loc', {}, 'ch_name', {}, 'coord_frame', {});
    info.chs = reshape (info.chs, 1, 0);
  else
    info.chs = qel_info_chs_struct (ch);
  end
  info.ch_names = reshape (ch.ch_name, 1, []);
  info.nchan = numel (chtags);
  t = first (T, mri, C.FIFF_COORD_TRANS);
  tr = [];
  if ~isempty (t)
    tr = qel_info_transform (V, T, t);
  end
  if isempty (tr) || tr.from ~= C.FIFFV_COORD_MRI || tr.to ~= C.FIFFV_COORD_HEAD
    error ('qel_core:badFile', 'the MRI/head transform of the info of %s is missing', V.src.name);
  end
  info.mri_head_t = tr;
  t = first (T, meg, C.FIFF_COORD_TRANS);
  tr = [];
  if ~isempty (t)
    tr = qel_info_transform (V, T, t);
  end
  if ~isempty (tr) && tr.from == C.FIFFV_COORD_DEVICE && tr.to == C.FIFFV_COORD_HEAD
    info.dev_head_t = tr;
  elseif ~isempty (tr) && tr.from == C.FIFFV_MNE_COORD_CTF_HEAD && tr.to == C.FIFFV_COORD_HEAD
    info.ctf_head_t = tr;
  else
    error ('qel_core:badFile', 'the MEG/head transform of the info of %s is missing', V.src.name);
  end
  info.bads = qel_info_bads (V, T, meg, rename, info.ch_names);
  t = first (T, mri, C.FIFF_MNE_CUSTOM_REF);
  if isempty (t)
    t = first (T, mri, C.OLD_CUSTOM_REF);
  end
  info.custom_ref_applied = qel_tag_read (V, T, t, 'whole', 0);
  env = qel_tag_find_blocks (T, C.FIFFB_MNE_ENV, 0);
  if ~isempty (env)
    for f = {C.FIFF_MNE_ENV_WORKING_DIR, 'working_dir'; C.FIFF_MNE_ENV_COMMAND_LINE, 'command_line'}'
      t = first (T, env(1), f{1});
      if ~isempty (t)
        info.(f{2}) = qel_tag_read (V, T, t, 'text');
      end
    end
  end
end

function t = first (T, b, kind)
  t = qel_tag_dir (T, b, kind);
  if ~isempty (t)
    t = t(1);
  end
end

function s = text_of (V, T, b, kind)
  s = qel_tag_read (V, T, first (T, b, kind), 'text', []);
end
