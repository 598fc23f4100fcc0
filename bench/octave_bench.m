function octave_bench(nruns)
% Raw-buffer decoding in Octave: qel_core(11|12|13, B, List) on 128 data tags
% of 1 MiB each (128 MiB), against
%   floor      floor_mex(code, B, List): creates the same result array and
%              returns it undecoded (the host's own cost of the call);
%   swapbytes  swapbytes(typecast(B(range), class)) per tag, concatenated;
%   fread      one fread of the file with 'ieee-be', skipping the headers.
% Prints the median of nruns runs (7 by default) with its spread, and the
% ratios: module / floor (goal <= 1.10), swapbytes / module (goal >= 4),
% fread / module (goal >= 1).
  if nargin < 1, nruns = 7; end
  ntags = 128;
  S = 1048576;
  stride = 16 + S;
  B = zeros(1, ntags * stride, 'uint8');
  List = (0:ntags - 1) * stride;
  rand('seed', 42);
  hdr = uint8([0 0 1 44, 0 0 0 2, bitand(floor(S ./ [2^24 2^16 2^8 1]), 255), 0 0 0 0]);
  for i = 1:ntags
    p = List(i);
    B(p + 1:p + 16) = hdr;
    B(p + 17:p + 16 + S) = uint8(floor(rand(1, S) * 256));
  end
  file = [tempname() '.fif'];
  fid = fopen(file, 'w');
  fwrite(fid, B, 'uint8');
  fclose(fid);
  cleanup = onCleanup(@() delete(file));

  printf('octave %s, %d CPUs, %d runs, %d tags of %d bytes\n', version(), nproc(), nruns, ntags, S);
  printf('%-4s %-8s %10s %16s\n', 'cmd', 'method', 'median ms', 'spread');
  codes = [11 12 13];
  classes = {'int16', 'int32', 'single'};
  widths = [2 4 4];
  verdicts = {};
  for c = 1:3
    code = codes(c);
    cls = classes{c};
    m = S / widths(c);
    total = ntags * m;
    ref = qel_core(code, B, List);
    x = floor_mex(code, B, List);
    check(isa(x, cls) && isequal(size(x), [1 total]), 'floor_mex result shape');
    check(isequaln(swap_parts(B, List, S, cls), ref), 'swapbytes differs');
    check(isequaln(read_file(file, total, m, cls), ref(:)), 'fread differs');
    clear x;
    t.module = times_of(@() qel_core(code, B, List), nruns);
    t.floor = times_of(@() floor_mex(code, B, List), nruns);
    t.swapbytes = times_of(@() swap_parts(B, List, S, cls), nruns);
    t.fread = times_of(@() read_file(file, total, m, cls), nruns);
    names = fieldnames(t);
    for k = 1:numel(names)
      v = t.(names{k});
      md = median(v);
      printf('%-4d %-10s %8.1f   -%4.1f%% .. +%4.1f%%\n', code, names{k}, 1e3 * md, ...
             100 * (md - min(v)) / md, 100 * (max(v) - md) / md);
    end
    r_floor = median(t.module) / median(t.floor);
    r_swap = median(t.swapbytes) / median(t.module);
    r_fread = median(t.fread) / median(t.module);
    verdicts{end + 1} = sprintf(['%d: module/floor %.2f (<= 1.10 %s)  swapbytes/module %.2f (>= 4 %s)' ...
                                 '  fread/module %.2f (>= 1 %s)'], code, ...
                                r_floor, ok(r_floor <= 1.10), r_swap, ok(r_swap >= 4), ...
                                r_fread, ok(r_fread >= 1));
  end
  printf('ratios of medians:\n');
  printf('  %s\n', verdicts{:});
end

function s = ok(b)
  if b, s = 'ok'; else, s = 'MISSED'; end
end

function check(cond, what)
  if ~cond, error('octave_bench:check', '%s', what); end
end

function v = times_of(f, n)
  f();  % warm up
  v = zeros(1, n);
  for i = 1:n
    t0 = tic();
    x = f(); %#ok<NASGU>
    v(i) = toc(t0);
    clear x;
  end
end

function x = swap_parts(B, List, S, cls)
  parts = cell(1, numel(List));
  for i = 1:numel(List)
    a = List(i) + 17;
    parts{i} = swapbytes(typecast(B(a:a + S - 1), cls));
  end
  x = [parts{:}];
end

function x = read_file(file, total, m, cls)
  prec = cls;
  if strcmp(cls, 'single'), prec = 'float32'; end
  fid = fopen(file, 'r');
  fseek(fid, 16, 'bof');
  x = fread(fid, total, sprintf('%d*%s=>%s', m, prec, cls), 16, 'ieee-be');
  fclose(fid);
end
