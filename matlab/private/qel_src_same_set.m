function qel_src_same_set (srcA, TA, srcB, TB, first)
%QEL_SRC_SAME_SET  Refuse a part of a split set that is not of the set of the part before.
%
%   qel_src_same_set (srcA, TA, srcB, TB, first): A is the part before B
%   (byte sources and their tags), first the first part's name.  Both must
%   carry the same measurement id (the measurement block's parent-block id,
%   which MNE-Python writes in every part when the info has one, or none),
%   and the id by which A names its next part, when it gives one, must be
%   B's (its measurement id, or its file id).  Else qel_core:badFile names B: parts written at different times
%   (a write stopped half-way, a part replaced) do not pass.
  a = parent_id (srcA, TA);
  b = parent_id (srcB, TB);
  if ~isequal (a, b)
    error ('qel_core:badFile', ['%s, a part of %s, has another measurement id (%s) than the part before ', ...
           '(%s): the parts are not of one set'], srcB.name, first, id_text (b), id_text (a));
  end
  r = next_ref_id (srcA, TA);
  C = qel_tag_codes ();
  file_id = qel_info_id (qel_src_span (srcB), TB, qel_tag_dir (TB, 0, C.FIFF_FILE_ID));
  % MNE-Python names the next part by the measurement id; the file id of
  % the next part is what the reference's id is for in other writers.
  if ~isempty (r) && ~isempty (b) && ~isequal (r, b) && ~isequal (r, file_id)
    error ('qel_core:badFile', ['%s, a part of %s, has the measurement id %s; the part before names its ', ...
           'next part by %s'], srcB.name, first, id_text (b), id_text (r));
  end
end

function id = parent_id (src, T)
  C = qel_tag_codes ();
  id = [];
  meas = qel_tag_find_blocks (T, C.FIFFB_MEAS, 0);
  if ~isempty (meas)
    id = qel_info_id (qel_src_span (src), T, qel_tag_dir (T, meas(1), C.FIFF_PARENT_BLOCK_ID));
  end
end

function id = next_ref_id (src, T)
  C = qel_tag_codes ();
  V = qel_src_span (src);
  id = [];
  for b = reshape (qel_tag_find_blocks (T, C.FIFFB_REF, 0), 1, [])
    d = qel_tag_dir (T, b);
    role = d(T.kind(d) == C.FIFF_REF_ROLE);
    if ~isempty (role) && qel_tag_read (V, T, role(1), 'count') == C.FIFFV_ROLE_NEXT_FILE
      id = qel_info_id (V, T, d(T.kind(d) == C.FIFF_REF_FILE_ID));
      return;
    end
  end
end

function s = id_text (id)
  if isempty (id)
    s = 'none';
  else
    s = sprintf ('%d/%d', id.secs, id.usecs);
  end
end
