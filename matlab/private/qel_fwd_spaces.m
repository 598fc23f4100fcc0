function src = qel_fwd_spaces (src, frame, tr, V)
%QEL_FWD_SPACES  An operator's source spaces: ids by hemisphere, in its frame.
%
%   src = qel_fwd_spaces (src, frame, tr, V): each space (struct array or
%   cell, qel_space_read) given the id find_source_space_hemi gives it (101
%   when the sum of its x is negative, else 102) and moved to the frame as
%   transform_surface_to moves it (rr by tr, nn turned), tr the MRI-to-head
%   transform (or its inverse, taken as needed).  A space in a frame tr
%   does not reach is qel_core:badFile.
  C = qel_tag_codes ();
  for k = 1:numel (src)
    if iscell (src)
      src{k} = one (src{k}, frame, tr, V, C);
    else
      src(k) = one (src(k), frame, tr, V, C);
    end
  end
end

function s = one (s, dest, tr, V, C)
  if sum (s.rr(:, 1)) < 0
    s.id = C.FIFFV_MNE_SURF_LEFT_HEMI;
  else
    s.id = C.FIFFV_MNE_SURF_RIGHT_HEMI;
  end
  if s.coord_frame == dest
    return;
  end
  if tr.from ~= s.coord_frame || tr.to ~= dest
    if tr.to == s.coord_frame && tr.from == dest
      tr = struct ('from', tr.to, 'to', tr.from, 'trans', tr.trans \ eye (4));
    else
      error ('qel_core:badFile', 'a source space of %s is in frame %d, which no transform of it takes to %d', ...
             V.src.name, s.coord_frame, dest);
    end
  end
  s.coord_frame = dest;
  R = tr.trans(1:3, 1:3);
  s.rr = bsxfun (@plus, s.rr * R.', tr.trans(1:3, 4).');
  s.nn = s.nn * R.';
end
