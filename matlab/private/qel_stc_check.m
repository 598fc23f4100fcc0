function P = qel_stc_check (BASE, stc, fmt)
%QEL_STC_CHECK  What a source estimate's save writes, checked before a file is made.
%
%   P = qel_stc_check (BASE, stc, fmt), fmt 'stc' or 'w': P.names the
%   files (BASE-lh and BASE-rh, or BASE-vl unless BASE ends so, as
%   SourceEstimate.save names them), P.parts one struct per file
%   (vertices, data, tmin, tstep).  stc has data (vertices x times, real),
%   vertices (a 1 x 2 cell of 0-based rows for a surface estimate, 1 x 1
%   for a volume one), tmin and tstep; stc.kind, when there, must agree.
%   Vertices that the file cannot hold (whole numbers below 2^32 in .stc,
%   below 2^24 in w) are qel_core:badValue; a w file takes one time point.
  if ~ischar (BASE) || isempty (BASE) || size (BASE, 1) ~= 1
    error ('qel_core:badArgument', 'BASE must be a file name stem');
  end
  if ~isstruct (stc) || ~isscalar (stc) || ~all (isfield (stc, {'data', 'vertices', 'tmin', 'tstep'}))
    error ('qel_core:badArgument', 'stc must be a struct with data, vertices, tmin and tstep (as qel_read_stc gives it)');
  end
  V = stc.vertices;
  if isnumeric (V)
    V = {V};
  end
  if ~iscell (V) || ~any (numel (V) == [1, 2]) || ~all (cellfun (@(v) isnumeric (v) && isreal (v) && (isvector (v) || isempty (v)), V))
    error ('qel_core:badArgument', 'stc.vertices must be a 1 x 2 cell (lh, rh) or a 1 x 1 cell (volume) of vertex rows');
  end
  kind = 'surface';
  if numel (V) == 1
    kind = 'volume';
  end
  if isfield (stc, 'kind') && ~isequal (stc.kind, kind)
    error ('qel_core:badArgument', 'stc.kind is ''%s'' but stc.vertices has %d vertex rows', ...
           qel_err_text (qel_opt_value_text (stc.kind)), numel (V));
  end
  X = stc.data;
  n = cellfun (@numel, V);
  if ~isnumeric (X) || ~isreal (X) || ndims (X) ~= 2 || size (X, 1) ~= sum (n)
    error ('qel_core:badArgument', 'stc.data must be a real %d x times array (one row per vertex), not %s %s', ...
           sum (n), mat2str (size (X)), class (X));
  end
  for f = {'tmin', 'tstep'}
    t = stc.(f{1});
    if ~isnumeric (t) || ~isreal (t) || ~isscalar (t) || ~isfinite (t)
      error ('qel_core:badArgument', 'stc.%s must be a finite real number', f{1});
    end
  end
  limit = 2 ^ 32;
  if strcmp (fmt, 'w')
    limit = 2 ^ 24;
    if size (X, 2) ~= 1
      error ('qel_core:badArgument', 'a w file holds one time point; stc.data has %d', size (X, 2));
    end
  end
  for h = 1:numel (V)
    v = double (V{h});
    bad = find (~isfinite (v) | v ~= fix (v) | v < 0 | v >= limit, 1);
    if ~isempty (bad)
      error ('qel_core:badValue', 'stc.vertices{%d}(%d) = %g is not a whole number from 0 to 2^%d - 1', ...
             h, bad, v(bad), log2 (limit));
    end
  end
  if strcmp (kind, 'surface')
    names = {[BASE, '-lh.', fmt], [BASE, '-rh.', fmt]};
  elseif any (cellfun (@(e) numel (BASE) >= numel (e) && strcmp (BASE(end - numel (e) + 1:end), e), ...
                       {['-vl.', fmt], ['-vol.', fmt]}))
    names = {BASE};
  else
    names = {[BASE, '-vl.', fmt]};
  end
  first = [0, cumsum(n)];
  parts = struct ('vertices', {}, 'data', {}, 'tmin', {}, 'tstep', {});
  for h = 1:numel (V)
    parts(h).vertices = reshape (double (V{h}), 1, []);
    parts(h).data = double (X(first(h) + 1:first(h + 1), :));
    parts(h).tmin = double (stc.tmin);
    parts(h).tstep = double (stc.tstep);
  end
  P = struct ('names', {names}, 'parts', parts, 'fmt', fmt);
end
