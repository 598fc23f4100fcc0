function [what, note] = qel_tag_file_kind (T)
%QEL_TAG_FILE_KIND  What a FIFF file holds, and which reader reads it, for messages.
%
%   [what, note] = qel_tag_file_kind (T), T from qel_src_tags: a phrase such
%   as 'an epochs file (read it with qel_read_epochs)' or 'a noise-covariance
%   file (MNE-Python reads it with mne.read_cov)', for each kind of file
%   MNE-Python writes, or '' when none is known.  The kind is that of the
%   first block of the list below the file holds: a kind's file may hold
%   the blocks of those after it (a recording its projectors and
%   annotations, an inverse operator its covariances, source spaces and
%   projectors, a forward solution its source spaces), never those before.
%   A file of none of them that holds a coordinate transform outside every
%   measurement (MNE-Python's -trans.fif, at the top or inside an MNE
%   block) is a transform file.  note is [': it is ', what], or '' (to end
%   a message).
  C = qel_tag_codes ();
  ours = @(w, f) sprintf ('%s (read it with %s)', w, f);
  mne = @(w, f) sprintf ('%s (MNE-Python reads it with %s)', w, f);
  raw = ours ('a raw recording', 'qel_read_raw');
  % A BEM solution holds its surfaces and the solution matrix.
  if any (T.kind == C.FIFF_BEM_POT_SOLUTION)
    bem = mne ('a BEM solution', 'mne.read_bem_solution');
  else
    bem = mne ('a BEM surface file', 'mne.read_bem_surfaces');
  end
  known = { ...
    C.FIFFB_MNE_EPOCHS, ours('an epochs file', 'qel_read_epochs'); ...
    C.FIFFB_EVOKED, ours('an evoked file', 'qel_read_evoked'); ...
    C.FIFFB_RAW_DATA, raw; ...
    C.FIFFB_CONTINUOUS_DATA, raw; ...
    C.FIFFB_IAS_RAW_DATA, raw; ...
    C.FIFFB_MNE_ICA, mne('an ICA solution', 'mne.preprocessing.read_ica'); ...
    C.FIFFB_MNE_INVERSE_SOLUTION, mne('an inverse operator', 'mne.minimum_norm.read_inverse_operator'); ...
    C.FIFFB_MNE_FORWARD_SOLUTION, mne('a forward solution', 'mne.read_forward_solution'); ...
    C.FIFFB_MNE_COV, mne('a noise-covariance file', 'mne.read_cov'); ...
    C.FIFFB_MNE_SOURCE_SPACE, mne('a source space', 'mne.read_source_spaces'); ...
    C.FIFFB_BEM, bem; ...
    C.FIFFB_SPHERE, 'a sphere model'; ...
    C.FIFFB_MNE_MORPH_MAP, 'a morph map'; ...
    C.FIFFB_MNE_EVENTS, ours('an event file', 'qel_read_events'); ...
    C.FIFFB_EVENTS, ours('an event file', 'qel_read_events'); ...
    C.FIFFB_MNE_ANNOTATIONS, ours('an annotations file', 'qel_read_annotations'); ...
    C.FIFFB_PROJ, mne('a projector file', 'mne.read_proj')};
  what = '';
  note = '';
  for j = 1:size (known, 1)
    if any (T.blocks.kind == known{j, 1})
      what = known{j, 2};
      break;
    end
  end
  if isempty (what)
    in_meas = false (size (T.kind));
    for b = find (T.blocks.kind == C.FIFFB_MEAS)
      last = T.blocks.stop(b);
      if last == 0
        last = numel (T.kind);
      end
      in_meas(T.blocks.start(b):last) = true;
    end
    if any (T.kind == C.FIFF_COORD_TRANS & ~in_meas)
      what = mne ('a coordinate-transform file', 'mne.read_trans');
    end
  end
  if ~isempty (what)
    note = [': it is ', what];
  end
end
