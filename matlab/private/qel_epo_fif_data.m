function data = qel_epo_fif_data (srcs, E)
%QEL_EPO_FIF_DATA  The epochs of every part of an epochs set, calibrated.
%
%   data = qel_epo_fif_data (srcs, E): srcs{j} the byte source and
%   E(j) the qel_epo_part result of part j.  data is nchan x ntimes x nep
%   (double, or complex double for complex epochs): each stored value
%   widened to double times its channel's cal, as MNE-Python's read_epochs
%   forms it.  The result is allocated once and filled in place, one epoch
%   at a time, so that the decode's temporaries stay in cache.

  C = qel_codes ();
  dims = E(1).data.dims;
  nchan = dims(2);
  ntimes = dims(1);
  total = 0;
  cplx = false;
  for j = 1:numel (E)
    total = total + E(j).data.dims(3);
    cplx = cplx || E(j).data.type == C.FIFFT_COMPLEX_FLOAT || E(j).data.type == C.FIFFT_COMPLEX_DOUBLE;
  end
  qel_prime_heap ();
  try
    if cplx
      data = complex (zeros (nchan, ntimes, total));
    else
      data = zeros (nchan, ntimes, total);
    end
  catch
    error ('qel_core:outOfMemory', '%d epochs of %d channels x %d samples (%.3g GB) cannot be allocated', ...
           total, nchan, ntimes, nchan * ntimes * total * 8 * (1 + cplx) / 1e9);
  end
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
    from_file = isempty (src.bytes) && src.fid >= 0;
    single_floats = et == C.FIFFT_FLOAT || et == C.FIFFT_COMPLEX_FLOAT;
    nb = per * w;                        % bytes of one epoch
    at = D.pos + C.TAG_HEADER;
    if from_file
      fseek (src.fid, at, 'bof');
    end
    % One epoch at a time: its times x channels block, transposed (a 2-D
    % transpose is several times faster than a 3-D permute), times cal.
    for e = 1:nep
      if from_file
        % fread decodes and widens big-endian floats in one go.
        if single_floats
          X = fread (src.fid, [ntimes * vals, nchan], 'float32=>double', 0, 'ieee-be');
        else
          X = fread (src.fid, [ntimes * vals, nchan], 'float64=>double', 0, 'ieee-be');
        end
        if numel (X) ~= per * vals
          error ('qel_core:pastEnd', '%s ends inside its epoch data (byte %d)', src.name, at);
        end
      elseif single_floats
        % 32-bit floats in memory: decoded and widened in one call, through
        % a tag header written over the 16 bytes before the epoch.
        B = src.bytes(at - C.TAG_HEADER + 1:at + nb);
        B(1:C.TAG_HEADER) = qel_tag_header (C.FIFF_EPOCH, C.FIFFT_FLOAT, nb);
        X = reshape (qel_core (C.CMD_FLOAT, B, 0), ntimes * vals, nchan);
      else
        X = reshape (qel_be_double (src.bytes(at + 1:at + 8 * per * vals)), ntimes * vals, nchan);
      end
      k = k + 1;
      if vals == 2
        re = X(1:2:end, :).';
        im = X(2:2:end, :).';
        % numpy's complex times real: (a + bi)(c + 0i).
        data(:, :, k) = complex (re .* cal - im .* 0, re .* 0 + im .* cal);
      else
        data(:, :, k) = X.' .* cal;
      end
      at = at + nb;
    end
  end
end
