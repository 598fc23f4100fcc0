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
