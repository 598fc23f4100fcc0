function [what, note] = qel_file_kind (T)
%QEL_FILE_KIND  What a FIFF file holds when it is not a recording.
%
%   what = qel_file_kind (T), T from qel_src_tags: a phrase such as
%   'a noise-covariance file' or 'epochs (read them with qel_read_epochs)',
%   named by the first of its blocks that the reader functions know, or ''
%   when none is known.  note is ': it is ' what, or '' (to end a message).
%   For messages only.
  known = { ...
    373, 'an epochs file (read it with qel_read_epochs)'; ...        % FIFFB_MNE_EPOCHS
    104, 'an evoked file (read it with qel_read_evoked)'; ...        % FIFFB_EVOKED
    361, 'an event file (read it with qel_read_events)'; ...         % FIFFB_MNE_EVENTS
    115, 'an event file (read it with qel_read_events)'; ...         % FIFFB_EVENTS
    355, 'a noise-covariance file'; ...                              % FIFFB_MNE_COV
    352, 'a forward solution'; ...                                   % FIFFB_MNE_FORWARD_SOLUTION
    356, 'an inverse operator'; ...                                  % FIFFB_MNE_INVERSE_SOLUTION
    374, 'an ICA solution'; ...                                      % FIFFB_MNE_ICA
    351, 'a source space'; ...                                       % FIFFB_MNE_SOURCE_SPACE
    310, 'a BEM model'; ...                                          % FIFFB_BEM
    300, 'a sphere model'; ...                                       % FIFFB_SPHERE
    362, 'a morph map'; ...                                          % FIFFB_MNE_MORPH_MAP
    313, 'a projector file'; ...                                     % FIFFB_PROJ
    102, 'a raw recording (read it with qel_read_raw)'; ...         % FIFFB_RAW_DATA
    112, 'a raw recording (read it with qel_read_raw)'; ...         % FIFFB_CONTINUOUS_DATA
    119, 'a raw recording (read it with qel_read_raw)'; ...         % FIFFB_IAS_RAW_DATA
    3810, 'an annotations file (read it with qel_read_annotations)'};  % FIFFB_MNE_ANNOTATIONS
  what = '';
  note = '';
  for j = 1:size (known, 1)
    if any (T.blocks.kind == known{j, 1})
      what = known{j, 2};
      break;
    end
  end
  % A transform file is a coordinate transform (FIFF_COORD_TRANS) outside
  % every block.
  if isempty (what) && any (T.kind == 222 & T.block == 0)
    what = 'a coordinate-transform file';
  end
  if ~isempty (what)
    note = [': it is ', what];
  end
end
