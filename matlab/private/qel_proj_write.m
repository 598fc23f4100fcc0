function qel_proj_write (W, projs)
%QEL_PROJ_WRITE  The SSP projectors' block, as MNE-Python writes it.
%
%   qel_proj_write (W, projs): projs as qel_proj_read gives them (kind,
%   active, desc, col_names, data); per projector its channel count and
%   names, description, kind (a field projector with its time, 0), vector
%   count, active flag and the vectors as a float matrix, then its
%   explained_var where projs has that field and it is not [].  Nothing
%   for none.
  if isempty (projs)
    return;
  end
  C = qel_tag_codes ();
  qel_out_block (W, C.FIFFB_PROJ, 'start');
  for p = reshape (projs, 1, [])
    qel_out_block (W, C.FIFFB_PROJ_ITEM, 'start');
    qel_out_int (W, C.FIFF_NCHAN, numel (p.col_names));
    qel_out_string (W, C.FIFF_PROJ_ITEM_CH_NAME_LIST, strjoin (reshape (p.col_names, 1, []), ':'));
    qel_out_string (W, C.FIFF_NAME, p.desc);
    qel_out_int (W, C.FIFF_PROJ_ITEM_KIND, p.kind);
    if p.kind == C.FIFFV_PROJ_ITEM_FIELD
      qel_out_float (W, C.FIFF_PROJ_ITEM_TIME, 0);
    end
    qel_out_int (W, C.FIFF_PROJ_ITEM_NVEC, size (p.data, 1));
    qel_out_int (W, C.FIFF_MNE_PROJ_ITEM_ACTIVE, double (logical (p.active)));
    qel_out_matrix (W, C.FIFF_PROJ_ITEM_VECTORS, C.FIFFT_FLOAT, p.data);
    if isfield (p, 'explained_var')
      qel_out_float (W, C.FIFF_MNE_ICA_PCA_EXPLAINED_VAR, p.explained_var);
    end
    qel_out_block (W, C.FIFFB_PROJ_ITEM, 'end');
  end
  qel_out_block (W, C.FIFFB_PROJ, 'end');
end
