function D = qel_epo_data_tag (src, T, eb, data, dims, nall)
%QEL_EPO_DATA_TAG  Where the epochs of an epochs block lie, checked.
%
%   D = qel_epo_data_tag (src, T, eb, data, dims, nall): the data tag
%   (FIFF_EPOCH) of epochs block eb, tag index data ([] when the walk
%   stopped inside it), for dims [ntimes, nchan, nev] epochs of the nall
%   events stored.  D.pos (of its header), D.type (element type:
%   FIFFT_FLOAT, _DOUBLE, _COMPLEX_FLOAT or _COMPLEX_DOUBLE), D.nbytes (of
%   the samples), D.dims ([ntimes, nchan, nev], nev the epochs read), D.cut
%   (the file ends inside the tag: the whole epochs before the end are
%   read, with a qel_core:truncated warning).  A tag of another type is
%   qel_core:unsupported; one whose size or shape disagrees with dims is
%   qel_core:badFile.
  C = qel_tag_codes ();
  cut = isempty (data);
  if cut
    % The walk lists complete tags only: the incomplete tag it stopped at,
    % in the open block.
    q = T.cut_pos;
    h = [];
    if ~isempty (T.cut) && T.blocks.stop(eb) == 0 && q >= 0 && q + C.TAG_HEADER <= T.len
      h = qel_tag_be_int32 (qel_src_read (src, q, C.TAG_HEADER));
    end
    if isempty (h) || h(1) ~= C.FIFF_EPOCH
      error ('qel_core:noEpochs', 'the epochs block of %s holds no epoch data', src.name);
    end
    [pos, ty, sz] = deal (q, h(2), h(3));
  else
    [pos, ty, sz] = deal (T.pos(data), T.type(data), T.size(data));
  end

  % A dense 3-D matrix of float, double or complex.
  et = ty - C.FIFFT_MATRIX;
  w = [];
  if any (et == [C.FIFFT_FLOAT, C.FIFFT_DOUBLE, C.FIFFT_COMPLEX_FLOAT, C.FIFFT_COMPLEX_DOUBLE])
    w = qel_tag_sample_type (et);
  end
  if isempty (w)
    error ('qel_core:unsupported', 'the epoch data at byte %d of %s have type %d; float, double and complex matrices are read', ...
           pos, src.name, ty);
  end
  [nsamp, nchan, nev] = deal (dims(1), dims(2), dims(3));
  if nsamp < 1 || nsamp > sz
    error ('qel_core:badFile', 'the epochs of %s span %d samples', src.name, nsamp);
  end
  per = nchan * nsamp * w;                              % bytes of one epoch
  if cut
    avail = floor ((T.len - pos - C.TAG_HEADER) / max (1, per));
    qel_err_warn ('qel_core:truncated', '%s ends inside its epoch data: %d of %d epochs read', ...
             src.name, min (nev, avail), nev);
    nev = min (nev, avail);
  else
    trailer = C.MATRIX_DIMS_3D;
    if sz < trailer
      error ('qel_core:badFile', 'the epoch data at byte %d of %s are too short for a 3-D matrix', pos, src.name);
    end
    tail = qel_tag_be_int32 (qel_src_read (src, pos + C.TAG_HEADER + sz - trailer, trailer));
    expected = nall * nchan * nsamp;
    actual = floor (sz / w) - floor (trailer / w);
    if actual ~= expected
      error ('qel_core:badFile', 'the epoch data at byte %d of %s hold %d values, not %d (%d events x %d channels x %d times)', ...
             pos, src.name, actual, expected, nall, nchan, nsamp);
    end
    if tail(4) ~= 3 || ~isequal (tail(1:3), [nsamp, nchan, nev])
      error ('qel_core:badFile', 'the epoch data at byte %d of %s are shaped [%s], not %d epochs x %d channels x %d times', ...
             pos, src.name, num2str (fliplr (tail(1:3))), nev, nchan, nsamp);
    end
  end
  D = struct ('pos', pos, 'type', et, 'nbytes', nev * per, 'dims', [nsamp, nchan, nev], 'cut', cut);
end
