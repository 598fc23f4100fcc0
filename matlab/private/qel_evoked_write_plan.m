function P = qel_evoked_write_plan (evk, on_mismatch)
%QEL_EVOKED_WRITE_PLAN  What qel_write_evoked writes, checked before any file is made.
%
%   P = qel_evoked_write_plan (evk, on_mismatch): evk a struct or struct
%   array as qel_read_evoked or qel_average gives it.  P.info is the info
%   of the first set (the one written, as mne.write_evokeds writes it);
%   P.sets(s) holds each set's comment (the bytes written), aspect kind,
%   nave, first, last, first_time, baseline ([] for none), data and cals
%   (those of the set's own info).  P.warnings lists the mismatches of
%   dev_head_t that on_mismatch 'warn' reports; any other mismatch of an
%   info with the first is qel_core:infoMismatch, as MNE raises it.
  C = qel_tag_codes ();
  need = {'comment', 'nave', 'kind', 'first', 'last', 'times', 'data', 'info'};
  if ~isstruct (evk) || isempty (evk) || ~all (isfield (evk, need))
    error ('qel_core:badArgument', 'evk must be a non-empty struct (array) with the fields %s, as qel_read_evoked gives it', ...
           strjoin (need, ', '));
  end
  evk = reshape (evk, 1, []);
  sets = struct ('comment', {}, 'aspect', {}, 'nave', {}, 'first', {}, 'last', {}, 'first_time', {}, ...
                 'baseline', {}, 'data', {}, 'cals', {});
  P.warnings = {};
  for s = 1:numel (evk)
    e = evk(s);
    what = sprintf ('evk(%d)', s);
    if numel (evk) == 1
      what = 'evk';
    end
    [info, id] = check_info (e.info, [what, '.info']);
    if s == 1
      P.info = info;
      P.meas_id = id;
    else
      P.warnings = [P.warnings, match_infos(P.info, info, what, on_mismatch)];
    end
    sets(s) = one_set (e, info, what, C);
  end
  P.sets = sets;
  P.maxshield = isfield (P.info, 'maxshield') && isequal (P.info.maxshield, true);
end

function o = one_set (e, info, what, C)
  nchan = info.nchan;
  X = e.data;
  if ~isnumeric (X) || ndims (X) ~= 2 || size (X, 1) ~= nchan || size (X, 2) < 1
    error ('qel_core:badArgument', '%s.data must be %d x ntimes (a row per channel of its info), not %s %s', ...
           what, nchan, mat2str (size (X)), class (X));
  end
  n = size (X, 2);
  t = e.times;
  if ~isnumeric (t) || ~isreal (t) || ~isvector (t) || numel (t) ~= n || ~all (isfinite (t))
    error ('qel_core:badArgument', '%s.times must be %d finite times in seconds (one per column of data), not %s %s', ...
           what, n, mat2str (size (t)), class (t));
  end
  first = whole (e.first, [what, '.first']);
  last = whole (e.last, [what, '.last']);
  sfreq = info.sfreq;
  t = double (t(:)).';
  % What the file keeps of the times: the first one, and first and last
  % samples as MNE-Python's Evoked makes them from it.
  if last - first + 1 ~= n || qel_tag_round_even (t(1) * sfreq) ~= first
    error ('qel_core:badArgument', ['%s: first %d and last %d do not give %d times from %g s at %g Hz ', ...
           '(first must be round (times(1) x sfreq), last first + ntimes - 1)'], what, first, last, n, t(1), sfreq);
  end
  off = max (abs (t * sfreq - (t(1) * sfreq + (0:n - 1))));
  if off > 1e-3
    error ('qel_core:badArgument', '%s.times are not 1 / sfreq (%g Hz) apart: one is %g samples off', what, sfreq, off);
  end
  nave = e.nave;
  if ~isnumeric (nave) || ~isreal (nave) || ~isscalar (nave) || ~isfinite (nave) || nave ~= fix (nave) ...
     || nave < 1 || nave >= 2 ^ 31
    error ('qel_core:badValue', '%s.nave must be a positive whole number of epochs, not %s', what, qel_opt_value_text (nave));
  end
  kinds = {'average', C.FIFFV_ASPECT_AVERAGE; 'standard_error', C.FIFFV_ASPECT_STD_ERR};
  k = [];
  if ischar (e.kind) && size (e.kind, 1) <= 1
    k = find (strcmp (kinds(:, 1), e.kind));
  end
  if isempty (k)
    error ('qel_core:badArgument', '%s.kind must be ''average'' or ''standard_error'', not %s', what, qel_opt_value_text (e.kind));
  end
  if ~(ischar (e.comment) && size (e.comment, 1) <= 1) && ~(isnumeric (e.comment) && isempty (e.comment))
    error ('qel_core:badArgument', '%s.comment must be text, not %s', what, qel_opt_value_text (e.comment));
  end
  o.comment = qel_out_latin1 (e.comment, [what, '.comment']);
  o.aspect = kinds{k, 2};
  o.nave = double (nave);
  o.first = first;
  o.last = last;
  o.first_time = t(1);
  o.baseline = [];
  if isfield (e, 'baseline') && ~isempty (e.baseline)
    b = e.baseline;
    if ~isnumeric (b) || ~isreal (b) || numel (b) ~= 2 || any (isnan (b))
      error ('qel_core:badArgument', '%s.baseline must be [bmin, bmax] in seconds or [], not %s', what, qel_opt_value_text (b));
    end
    b = double (reshape (b, 1, 2));
    b(b == -Inf) = t(1);                          % MNE's None: the first and last times
    b(b == Inf) = t(end);
    o.baseline = b;
  end
  o.data = X;
  o.cals = double (reshape ([info.chs.cal], [], 1));
end

function [info, id] = check_info (info, what)
  [info, id] = qel_info_check (info, what);
  qel_info_short_names (info.ch_names);       % a name that cannot be cut fails here
end

function said = match_infos (a, b, what, on_mismatch)
  % mne.write_evokeds writes the first set's info only; the others must
  % agree with it, as its _ensure_infos_match asks (sets of names, the
  % projectors exactly, dev_head_t to a relative 1e-6 by on_mismatch).
  said = {};
  rules = {'nchan', isequal(a.nchan, b.nchan)
           'bads', isempty(setxor(a.bads, b.bads))
           'sfreq', a.sfreq == b.sfreq
           'ch_names', isempty(setxor(a.ch_names, b.ch_names))
           'projs', same_projs(a.projs, b.projs)};
  bad = find (~[rules{:, 2}], 1);
  if ~isempty (bad)
    error ('qel_core:infoMismatch', '%s.info.%s differs from that of the first set, whose info is written', ...
           what, rules{bad, 1});
  end
  ta = a.dev_head_t;
  tb = b.dev_head_t;
  same = isempty (ta) == isempty (tb);
  if same && ~isempty (ta)
    same = all (abs (ta(:) - tb(:)) <= 1e-8 + 1e-6 * abs (tb(:)));
  end
  if ~same
    msg = sprintf (['%s.info.dev_head_t differs from that of the first set: the sets probably come from ', ...
                    'different runs, with other head positions (the first set''s is written)'], what);
    if strcmp (on_mismatch, 'raise')
      error ('qel_core:infoMismatch', '%s; pass ''on_mismatch'', ''warn'' or ''ignore'' to write them anyway', msg);
    elseif strcmp (on_mismatch, 'warn')
      said = {msg};
    end
  end
end

function same = same_projs (a, b)
  same = numel (a) == numel (b);
  if ~same
    return;
  end
  for k = 1:numel (a)
    p = a(k);
    q = b(k);
    same = same && isequal (logical (p.active), logical (q.active)) && isequal (p.kind, q.kind) ...
           && strcmp (p.desc, q.desc) && isequal (reshape (p.col_names, 1, []), reshape (q.col_names, 1, [])) ...
           && isequal (size (p.data), size (q.data)) && all (p.data(:) == q.data(:));
  end
end

function v = whole (v, what)
  if ~isnumeric (v) || ~isreal (v) || ~isscalar (v) || ~isfinite (v) || v ~= fix (v) || abs (v) >= 2 ^ 31
    error ('qel_core:badArgument', '%s must be a whole number of samples within 32 bits, not %s', what, qel_opt_value_text (v));
  end
  v = double (v);
end
