function [data, done] = qel_raw_pieces (R, picks, start, stop, precision, cal, at, ncol)
%QEL_RAW_PIECES  Samples of a recording read by the module qel_oct_read.
%
%   [data, done] = qel_raw_pieces (R, picks, start, stop, precision, cal)
%   [data, done] = qel_raw_pieces (R, picks, start, stop, precision, cal, at, ncol)
%
%   The samples of qel_raw_data (the same arguments, and cal the range x
%   cal of each pick, a column) read, decoded, calibrated and stored in one
%   pass by qel_oct_read, into a result it makes: no array of zeros first
%   and no temporaries, and huge pages for a large result.  With at and
%   ncol, start and stop are rows of spans [start(k), stop(k)), span k
%   stored from column at(k) + 1 of a result of ncol columns (at
%   increasing, the spans' columns apart), every other column zeros:
%   epochs are spans of ntimes columns each, reshaped to 3-D.  done is
%   false, and data [], where that module is not on the path (MATLAB, or
%   a build without it), for bytes in memory, a file it cannot open,
%   buffers of other types or of more than one type, buffers past the end
%   of their file, or a result memory does not hold: qel_raw_data's own
%   road then reads them (and raises its errors).
%
%   Example:
%     [data, done] = qel_raw_pieces (R, 1:R.info.nchan, 0, R.n_times, 'double', cal);
  data = [];
  done = false;
  if nargin < 7
    at = 0;
    ncol = stop - start;
  end
  if ~qel_src_oct_read () || isempty (picks) || ncol <= 0
    return;
  end
  C = qel_tag_codes ();
  nchan = R.info.nchan;
  np = numel (R.parts);
  ns = numel (start);
  files = cell (1, np);
  fi = cell (ns, np);
  pos = cell (ns, np);
  nn = cell (ns, np);
  col = cell (ns, np);
  type = [];
  offset = 0;                 % samples of the parts before this one
  for j = 1:np
    P = R.parts(j);
    L = P.L;
    b0 = offset + L.bounds(1:end - 1);
    b1 = offset + L.bounds(2:end);
    offset = offset + L.bounds(end);
    live = L.pos >= 0 & L.nsamp > 0;
    for k = 1:ns
      use = find (b1 > start(k) & b0 < stop(k) & live);
      if isempty (use)
        continue;
      end
      if ~isempty (P.src.bytes) || P.src.fid < 0
        return;
      end
      t = L.type(use);
      if isempty (type)
        type = t(1);
        w = qel_tag_sample_type (type);
      end
      if any (t ~= type) || ~any (type == [C.FIFFT_SHORT, C.FIFFT_DAU_PACK16, C.FIFFT_INT, ...
                                            C.FIFFT_FLOAT, C.FIFFT_DOUBLE])
        return;
      end
      a = max (start(k) - b0(use), 0);
      n = min (stop(k), b1(use)) - max (start(k), b0(use));
      p = L.pos(use) + C.TAG_HEADER + a * nchan * w;
      if any (p + n * nchan * w > P.src.len)
        return;
      end
      if isempty (files{j})
        files{j} = fopen (P.src.fid);      % the name the source was opened by
      end
      fi{k, j} = repmat (j, 1, numel (use));
      pos{k, j} = p;
      nn{k, j} = n;
      col{k, j} = at(k) + b0(use) + a - start(k);
    end
  end
  files(cellfun ('isempty', files)) = {''};
  if isempty (type)
    type = C.FIFFT_SHORT;      % skips only: zeros, whatever the type
  end
  % Span by span, each over the parts in order: the columns increase.
  fi = fi.';
  pos = pos.';
  nn = nn.';
  col = col.';
  [data, done] = qel_src_oct_read ('samples', files, type, nchan, picks, cal, [fi{:}], [pos{:}], [nn{:}], ...
                                   [col{:}], ncol, precision);
end
