function data = qel_epo_raw_fill (R, picks, starts, ntimes, cmd)
%QEL_EPO_RAW_FILL  Epochs cut from a recording, filled in place.
%
%   data = qel_epo_raw_fill (R, picks, starts, ntimes, cmd): R from
%   qel_recording with its raw layout, picks 1-based channel indices,
%   starts the first sample of each epoch counted from the recording's
%   first sample (each epoch within [0, R.n_times)).  data is
%   numel (picks) x ntimes x numel (starts), double: each sample times
%   range x cal of its channel, as qel_raw_data forms it.
%
%   The result is allocated once.  The data buffers that overlap any epoch
%   are read and decoded once each, in runs of a few MB, whatever the
%   number of epochs they serve (epochs may overlap); skips read as zeros.

  info = R.info;
  nchan = info.nchan;
  all_rows = isequal (picks, 1:nchan);
  cal = reshape ([info.chs(picks).range] .* [info.chs(picks).cal], [], 1);
  ng = numel (starts);
  prime_heap ();
  data = zeros (numel (picks), ntimes, ng);
  if ng == 0 || ntimes == 0
    return;
  end
  [ss, ord] = sort (reshape (starts, 1, []));
  se = ss + ntimes;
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
    [~, i] = histc (b1 - 1, [u0, Inf]);
    ok = i > 0;
    ok(ok) = u1(i(ok)) > b0(ok);
    use = find (ok & L.pos >= 0 & L.nsamp > 0);
    runs = run_starts (use, L, nchan);
    for r = 1:numel (runs) - 1
      run = use(runs(r):runs(r + 1) - 1);
      r0 = b0(run(1));
      r1 = b1(run(end));
      blk = decode_run (P, L, run, nchan, cmd);
      while lo <= ng && se(lo) <= r0
        lo = lo + 1;
      end
      i = lo;
      while i <= ng && ss(i) < r1
        a = max (r0, ss(i));
        b = min (r1, se(i));
        if b > a
          dst = a - ss(i) + 1:b - ss(i);
          src = a - r0 + 1:b - r0;
          if all_rows
            data(:, dst, ord(i)) = double (blk(:, src)) .* cal;
          else
            data(:, dst, ord(i)) = double (blk(picks, src)) .* cal;
          end
        end
        i = i + 1;
      end
    end
    offset = offset + L.bounds(end);
  end
end

function starts = run_starts (use, L, nchan)
  % Runs of consecutive entries of one type and size, cut to about 512 K
  % values each, so that a run's samples stay in cache while epochs are
  % copied out of them.
  if isempty (use)
    starts = 1;
    return;
  end
  ty = L.type(use);
  sz = L.size(use);
  cut = [true, diff(use) ~= 1 | diff(ty) ~= 0 | diff(sz) ~= 0];
  seg = cumsum (cut);
  first = find (cut);
  within = (1:numel (use)) - first(seg);
  limit = max (1, floor (524288 ./ max (1, L.nsamp(use) * nchan)));
  cut = cut | mod (within, limit) == 0;
  starts = [find(cut), numel(use) + 1];
end

function blk = decode_run (P, L, run, nchan, cmd)
  % The samples of the buffers run (entries of L) in their stored class,
  % nchan x samples.
  pos = L.pos(run);
  [Bs, off] = qel_span (P.src, P.T, L.tag(run(1)), L.tag(run(end)));
  list = pos - off;
  n = L.nsamp(run(1));
  switch L.type(run(1))
    case {2, 16}
      codes = [11, 19]; w = 2; cls = 'int16';
    case 3
      codes = [12, 17]; w = 4; cls = 'int32';
    case 4
      codes = [13, 18]; w = 4; cls = 'single';
    otherwise
      error ('qel_core:unsupported', '%s: data buffers of type %d (at byte %d of %s) are not read', ...
             cmd, L.type(run(1)), pos(1), P.src.name);
  end
  if L.size(run(1)) == n * nchan * w
    D = qel_core (codes(1), Bs, list);
  else
    % Bytes after the last whole sample: one column per buffer, cut.
    D = qel_core (codes(2), Bs, list);
    D = cast (D(1:n * nchan, :), cls);
  end
  blk = reshape (D, nchan, n * numel (run));
end

function prime_heap ()
  % As in qel_raw_data: one freed 16 MB block raises glibc's mmap threshold,
  % so that the runs' temporaries are reused, not faulted in afresh.
  persistent primed
  if isempty (primed)
    block = zeros (1, 2097152);
    clear block;
    primed = true;
  end
end
