function data = qel_epo_raw_fill (R, picks, starts, ntimes, lens)
%QEL_EPO_RAW_FILL  Epochs cut from a recording, filled in place.
%
%   data = qel_epo_raw_fill (R, picks, starts, ntimes): R from
%   qel_raw_open with its raw layout, picks 1-based channel indices,
%   starts the first sample of each epoch counted from the recording's
%   first sample (each epoch within [0, R.n_times)).  data is
%   numel (picks) x ntimes x numel (starts), double: each sample times
%   range x cal of its channel, as qel_raw_data forms it.
%   data = qel_epo_raw_fill (R, picks, starts, ntimes, lens): epoch k
%   has only its first lens(k) <= ntimes samples (it meets the end of the
%   recording), the rest zeros; the epochs that fall short are the last
%   in time, so that the ends stay in start order.
%
%   Where qel_oct_read is on the path, the epochs are spans of one result
%   it reads in one pass (qel_raw_pieces).  Otherwise, or where it
%   declines, the result is allocated once; of a large buffer only the
%   stretches that epochs cover are read; small buffers are read in runs
%   of a few MB.  Each stretch is read and decoded once however many
%   epochs it serves (epochs may overlap); skips read as zeros.

  C = qel_tag_codes ();
  info = R.info;
  nchan = info.nchan;
  all_rows = isequal (picks, 1:nchan);
  cal = reshape ([info.chs(picks).range] .* [info.chs(picks).cal], [], 1);
  ng = numel (starts);
  if nargin < 5
    lens = repmat (ntimes, 1, ng);
  end
  if ng > 0 && ntimes > 0 && ~isfield (R, 'mem')
    % Each epoch a span of ntimes columns of one result, read, decoded and
    % calibrated in one pass by qel_oct_read (where it is there); epochs
    % with no sample are left to zeros.  The heap is primed as for the
    % old road, for the later steps' temporaries of an epoch each.
    qel_src_prime_heap ();
    k = find (lens(:).' > 0);
    at = (k - 1) * ntimes;
    s0 = reshape (starts(k), 1, []);
    [data, done] = qel_raw_pieces (R, picks, s0, s0 + reshape (lens(k), 1, []), 'double', cal, at, ng * ntimes);
    if done
      data = reshape (data, numel (picks), ntimes, ng);
      return;
    end
  end
  data = qel_src_alloc ([numel(picks), ntimes, ng], {'channels', 'samples', 'epochs'}, 'double');
  if ng == 0 || ntimes == 0
    return;
  end
  if isfield (R, 'mem')
    % A raw struct (qel_raw_source): each epoch copied from memory.
    for k = 1:ng
      data(:, 1:lens(k), k) = qel_raw_data (R, picks, starts(k), starts(k) + lens(k), 'double');
    end
    return;
  end
  [ss, ord] = sort (reshape (starts, 1, []));
  se = ss + reshape (lens(ord), 1, []);
  % The union of the epochs' spans, as disjoint sorted intervals.
  brk = [true, ss(2:end) >= se(1:end - 1)];
  u0 = ss(brk);
  last = [find(brk(2:end)), ng];
  u1 = se(last);

  lo = 1;            % first epoch (in start order) that may still overlap
  offset = 0;
  for j = 1:numel (R.parts)
    P = R.parts(j);
    L = P.L;
    b0 = offset + L.bounds(1:end - 1);
    b1 = offset + L.bounds(2:end);
    % Entries that overlap the union: the last interval starting before an
    % entry's end must end after its start.
    [~, last_u] = histc (b1 - 1, [u0, Inf]);
    ok = last_u > 0;
    ok(ok) = u1(last_u(ok)) > b0(ok);
    use = find (ok & L.pos >= 0 & L.nsamp > 0);
    [R0, R1, E, EL, one] = pieces_of (use, L, nchan, b0, b1, u0, u1, last_u);
    w = sample_widths (L, use, P);
    for q = 1:numel (R0)
      r0 = R0(q);
      r1 = R1(q);
      e = E(q);
      if ~one(q)
        blk = qel_raw_decode_buffers (P, L, e:EL(q), nchan);
      else
        % Just the stretch of the buffer that the epochs cover.
        blk = qel_src_samples (P.src, L.pos(e) + C.TAG_HEADER + (r0 - b0(e)) * nchan * w(e), ...
                               L.type(e), [nchan, r1 - r0]);
      end
      while lo < ng && se(lo) <= r0
        lo = lo + 1;
      end
      i = lo;
      while i <= ng && ss(i) < r1
        a = max (r0, ss(i));
        b = min (r1, se(i));
        if a == r0 && b == r1 && all_rows
          data(:, a - ss(i) + 1:b - ss(i), ord(i)) = blk .* cal;
        elseif all_rows
          data(:, a - ss(i) + 1:b - ss(i), ord(i)) = blk(:, a - r0 + 1:b - r0) .* cal;
        else
          data(:, a - ss(i) + 1:b - ss(i), ord(i)) = blk(picks, a - r0 + 1:b - r0) .* cal;
        end
        i = i + 1;
      end
    end
    offset = offset + L.bounds(end);
  end
end

function [R0, R1, E, EL, one] = pieces_of (use, L, nchan, b0, b1, u0, u1, last_u)
  % The stretches to decode, in sample order: R0, R1 their bounds (from
  % the recording's first sample), E and EL their first and last buffer.
  % A large buffer (one true; E == EL) gives one stretch per interval of
  % the union it meets, just that overlap; a run of small buffers gives
  % one stretch, the whole run.
  % Runs of about 512 K values, so that a run's samples stay in cache
  % while epochs are copied out of them.
  starts = qel_raw_buffer_runs (use, L, max (1, floor (524288 ./ max (1, L.nsamp(use) * nchan))));
  nr = numel (starts) - 1;
  first = use(starts(1:nr));
  lastb = use(starts(2:end) - 1);
  single_run = first == lastb;
  % A large buffer meets the union intervals kf..kl.
  [~, below] = histc (b0(first), [u1, Inf]);
  kf = below + 1;
  kl = last_u(first);
  cnt = ones (1, nr);
  cnt(single_run) = kl(single_run) - kf(single_run) + 1;
  idx = repelem_runs (cnt);                   % the run of each stretch
  before = [0, cumsum(cnt(1:end - 1))];
  k = kf(idx) + (1:numel (idx)) - before(idx) - 1;
  one = single_run(idx);
  E = first(idx);
  EL = lastb(idx);
  R0 = b0(E);
  R1 = b1(EL);
  R0(one) = max (R0(one), u0(k(one)));
  R1(one) = min (R1(one), u1(k(one)));
end

function w = sample_widths (L, use, P)
  % Bytes per sample of each entry; the entries used must be of a type
  % that is read, checked before any is read.
  C = qel_tag_codes ();
  w = zeros (size (L.type));
  read = false (size (L.type));
  for ty = reshape (unique (L.type(use)), 1, [])
    [tw, ~, ~, prec] = qel_tag_sample_type (ty);
    w(L.type == ty) = tw;
    read(L.type == ty) = ~isempty (prec);
  end
  bad = use(find (~read(use), 1));
  if ~isempty (bad)
    qel_src_samples (P.src, L.pos(bad) + C.TAG_HEADER, L.type(bad));
  end
end

function idx = repelem_runs (cnt)
  % [1 1 2 3 3 3] for cnt [2 1 3] (repelem, which older hosts lack).
  idx = zeros (1, sum (cnt));
  if isempty (idx)
    return;
  end
  mark = [1, cumsum(cnt(1:end - 1)) + 1];
  mark = mark(cnt > 0);
  idx(mark) = 1;
  idx = cumsum (idx);
  keep = find (cnt > 0);
  idx = keep(idx);
end
