function data = qel_epo_fif_data (srcs, E)
%QEL_EPO_FIF_DATA  The epochs of every part of an epochs set, calibrated.
%
%   data = qel_epo_fif_data (srcs, E): srcs{j} the byte source and
%   E(j) the qel_epo_part result of part j.  data is nchan x ntimes x nep
%   (double, or complex double for complex epochs): each stored value
%   widened to double times its channel's cal, as MNE-Python's read_epochs
%   forms it.  The result is allocated once and filled in place, half a MB
%   of epochs read at a time, so that the decode's temporaries stay in
%   cache and the reads are few.

  C = qel_tag_codes ();
  dims = E(1).data.dims;
  nchan = dims(2);
  ntimes = dims(1);
  total = 0;
  cplx = false;
  for j = 1:numel (E)
    total = total + E(j).data.dims(3);
    cplx = cplx || E(j).data.type == C.FIFFT_COMPLEX_FLOAT || E(j).data.type == C.FIFFT_COMPLEX_DOUBLE;
  end
  if ~cplx
    [data, done] = module_read (srcs, E, C, nchan, ntimes);
    if done
      return;
    end
  end
  cls = 'double';
  if cplx
    cls = 'complex';
  end
  data = qel_src_alloc ([nchan, ntimes, total], {'channels', 'samples', 'epochs'}, cls);
  per = nchan * ntimes;                  % values of one epoch
  k = 0;                                 % epochs filled so far
  for j = 1:numel (E)
    src = srcs{j};
    D = E(j).data;
    nep = D.dims(3);
    et = D.type;
    w = D.nbytes / max (1, per * nep);   % bytes per value
    vals = 1 + (et == C.FIFFT_COMPLEX_FLOAT || et == C.FIFFT_COMPLEX_DOUBLE);   % numbers per value
    cal = reshape (E(j).cal, nchan, 1);
    elem = C.FIFFT_DOUBLE;                % the numbers of a value, as stored
    if et == C.FIFFT_FLOAT || et == C.FIFFT_COMPLEX_FLOAT
      elem = C.FIFFT_FLOAT;
    end
    nb = per * w;                        % bytes of one epoch
    at = D.pos + C.TAG_HEADER;
    % Up to half a MB of epochs a read (each call costs), then one epoch at a
    % time: its times x channels block, transposed (a 2-D transpose is
    % several times faster than a 3-D permute), times cal.
    step = max (1, floor (524288 / max (1, per * vals * 8)));
    for e0 = 1:step:nep
      m = min (step, nep - e0 + 1);
      Y = qel_src_samples (src, at, elem, [ntimes * vals, nchan * m]);
      for e = 1:m
        X = Y(:, (e - 1) * nchan + 1:e * nchan);
        k = k + 1;
        if vals == 2
          re = X(1:2:end, :).';
          im = X(2:2:end, :).';
          % numpy's complex times real: (a + bi)(c + 0i).
          data(:, :, k) = complex (re .* cal - im .* 0, re .* 0 + im .* cal);
        else
          data(:, :, k) = X.' .* cal;
        end
      end
      at = at + m * nb;
    end
  end
end

function [data, done] = module_read (srcs, E, C, nchan, ntimes)
  % Every part read by qel_oct_read, where it is on the path: each epoch
  % decoded, transposed and calibrated in one pass into a result that
  % module makes (no array of zeros first).  done is false for bytes in
  % memory, types other than float and double, data past the end of a
  % file, a name the module cannot open, or a result memory does not hold.
  data = [];
  done = false;
  if ~qel_src_oct_read ()
    return;
  end
  np = numel (E);
  files = cell (1, np);
  pos = zeros (1, np);
  nep = zeros (1, np);
  type = E(1).data.type;
  w = 4 + 4 * (type == C.FIFFT_DOUBLE);
  for j = 1:np
    D = E(j).data;
    src = srcs{j};
    nep(j) = D.dims(3);
    pos(j) = D.pos + C.TAG_HEADER;
    if ~isempty (src.bytes) || src.fid < 0 || D.type ~= type || ...
       ~any (type == [C.FIFFT_FLOAT, C.FIFFT_DOUBLE]) || D.nbytes ~= nchan * ntimes * nep(j) * w || ...
       pos(j) + D.nbytes > src.len || ~isequal (E(j).cal(:), E(1).cal(:))
      return;
    end
    files{j} = fopen (src.fid);          % the name the source was opened by
  end
  [data, done] = qel_src_oct_read ('epochs', files, type, nchan, ntimes, reshape (E(1).cal, [], 1), 1:np, pos, nep);
end
