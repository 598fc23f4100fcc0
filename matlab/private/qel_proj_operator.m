function [P, nproj] = qel_proj_operator (projs, ch_names, bads, include_active)
%QEL_PROJ_OPERATOR  The SSP operator of projectors on a channel list.
%
%   [P, nproj] = qel_proj_operator (projs, ch_names, bads, include_active)
%   is numel (ch_names) square, I - U U' with U an orthonormal basis of
%   the projectors' vectors (of those not yet active too, unless
%   include_active is false), as MNE-Python's make_projector forms it:
%   each vector limited to the channels of ch_names that it names and
%   that are not in bads, scaled to unit length, the basis from their SVD
%   without the directions whose singular value is below 1/100 of the
%   largest.  A channel no vector reaches (a bad one, say) has a row and
%   column of the identity, exactly: MNE-Python's operator couples such
%   channels to the others by the SVD's rounding, this one does not.
%   nproj is the dimension of the basis, 0 (and P the identity) when no
%   vector reaches a channel.
  C = qel_tag_codes ();
  nchan = numel (ch_names);
  if nchan == 0
    error ('qel_core:badArgument', 'no channels to make a projector for');
  end
  P = eye (nchan);
  nproj = 0;
  use = reshape (find (arrayfun (@(p) ~p.active || include_active, projs)), 1, []);
  if isempty (use)
    return;
  end
  nvec = sum (arrayfun (@(p) size (p.data, 1), projs(use)));
  vecs = zeros (nchan, nvec);
  at = 0;
  nonzero = 0;
  good = ~ismember (ch_names, bads);
  for k = use
    p = projs(k);
    if numel (unique (p.col_names)) ~= numel (p.col_names)
      error ('qel_core:badFile', 'the channel list of projector %d (''%s'') names a channel twice', k, qel_err_text (p.desc));
    end
    [hit, col] = ismember (ch_names, p.col_names);
    sel = find (hit & good);
    vecsel = col(sel);
    nrow = size (p.data, 1);
    cols = at + 1:at + nrow;
    if ~isempty (sel)
      vecs(sel, cols) = p.data(:, vecsel).';
    end
    for v = cols
      psize = sqrt (vecs(:, v).' * vecs(:, v));      % numpy's norm: the root of a dot
      if psize > 0
        % A vector that lost much of its length to the channel subset: the
        % projector was likely made with channels that are left out here.
        if psize < 0.9 && (p.kind ~= C.FIFFV_PROJ_ITEM_EEG_AVREF || numel (vecsel) == 1)
          qel_err_warn ('qel_core:projReduced', ['projector ''%s'' is reduced to %0.2f%% of its length by ', ...
                    'keeping %d of its %d channels'], qel_err_text (p.desc), 100 * psize, numel (vecsel), ...
                    sum (any (p.data ~= 0, 1)));
        end
        vecs(:, v) = vecs(:, v) / psize;
        nonzero = nonzero + 1;
      end
    end
    at = at + nrow;
  end
  if nonzero == 0
    return;
  end
  [U, S] = svd_dc (vecs);
  s = diag (S);
  nproj = sum (s / s(1) > 1e-2);
  U = U(:, 1:nproj);
  if nproj >= nchan
    error ('qel_core:projNoComponents', '%d projector dimensions for %d channels leave no data', nproj, nchan);
  end
  P = eye (nchan) - U * U.';
  % The exact operator is the identity on the channels no vector reaches,
  % with no coupling to the rest; the SVD leaves rounding there (up to
  % 1e-18 per entry, which a channel of large values such as a CTF clock
  % carries into the projected ones), so those rows and columns are set.
  out = ~any (vecs ~= 0, 2);
  if any (out)
    P(out, :) = 0;
    P(:, out) = 0;
    P(out, out) = eye (sum (out));
  end
end

function [U, S] = svd_dc (X)
  % The divide-and-conquer SVD that scipy's svd calls (LAPACK's gesdd),
  % where Octave can be asked for it: the operator then rounds as MNE's.
  if exist ('svd_driver', 'builtin')
    old = svd_driver ('gesdd');
    restore = onCleanup (@() svd_driver (old));
  end
  [U, S] = svd (X, 'econ');
end
