function raw = qel_concatenate (raws, varargin)
%QEL_CONCATENATE  Raw structs joined end to end, as one recording.
%
%   raw = qel_concatenate (raws)
%
%   MNE-Python's concatenate_raws (raws) of loaded Raws, bit for bit.  raws
%   is a cell (or struct array) of raw structs as qel_read_raw gives them,
%   of the same channels in the same order (their rows, raw.ch_names), the
%   same rate, bad channels, calibrations and projectors.  raw is the first
%   with the data of all of them, columns in turn (in the first one's
%   class), first_samp the first one's, times from 0 (or from the first's
%   times(1)) on, info.last_samp moved.  The annotations are the first's
%   and each next one's moved to where its data now starts (onsets moved by
%   the samples before it, its own first sample undone, as
%   concatenate_raws moves them), cropped to the data; each join is marked
%   by a 'BAD boundary' and an 'EDGE boundary' annotation of duration 0 at
%   the first sample after it, so that epochs across it are dropped.
%
%   Raws of other channels (or channel order), rate, bad channels,
%   calibrations, projectors or head position (info.dev_head_t) are the
%   error qel_core:badArgument naming the raw and what differs.
%
%   Example:
%     a = qel_read_raw ('run01_raw.fif');
%     b = qel_read_raw ('run02_raw.fif');
%     raw = qel_concatenate ({a, b});
%
%   See also QEL_CROP, QEL_PICK, QEL_READ_RAW, QEL_EPOCHS.

  try
    if nargin ~= 1
      error ('qel_core:badArgument', 'usage: raw = qel_concatenate (raws), raws a cell of raw structs');
    end
    if isstruct (raws)
      raws = num2cell (raws);
    end
    if ~iscell (raws) || isempty (raws)
      error ('qel_core:badArgument', 'raws must be a non-empty cell of raw structs (qel_read_raw)');
    end
    n = numel (raws);
    R = cell (1, n);
    for k = 1:n
      if ~isstruct (raws{k})
        error ('qel_core:badArgument', 'raws{%d} is a %s, not a raw struct (qel_read_raw)', k, class (raws{k}));
      end
      try
        R{k} = qel_raw_source (raws{k});
      catch err
        error ('qel_core:badArgument', 'raws{%d}: %s', k, err.message);
      end
      if k > 1
        check_match (R{1}.info, R{k}.info, k);
      end
    end
    raw = raws{1};
    info = R{1}.info;
    sfreq = info.sfreq;
    first = info.first_samp;
    lens = cellfun (@(r) r.n_times, R);
    cls = class (raw.data);
    data = zeros (size (raw.data, 1), sum (lens), cls);
    at = 0;
    for k = 1:n
      data(:, at + 1:at + lens(k)) = raws{k}.data;
      at = at + lens(k);
    end
    raw.data = data;
    clear data;
    total = sum (lens);
    raw.times = (first - raw.first_samp + (0:total - 1)) / sfreq;
    raw.info.last_samp = first + total - 1;

    % _combine_annotations: each next raw's onsets moved right by the
    % samples before it and by the first's first sample, its own undone.
    A = raw.annotations;
    before = lens(1);
    edges = zeros (1, n - 1);
    for k = 2:n
      B = raws{k}.annotations;
      shift = before / sfreq + first / sfreq - R{k}.info.first_samp / sfreq;
      A.onset = [A.onset, B.onset + shift];
      A.duration = [A.duration, B.duration];
      A.description = [A.description, B.description];
      A.ch_names = [A.ch_names, B.ch_names];
      edges(k - 1) = before;
      before = before + lens(k);
    end
    A = qel_annot_sort (A);
    % set_annotations: cropped to the data, on the first one's time base.
    span = (total - 1) / sfreq + 1 / sfreq;
    ft = first / sfreq;
    if isempty (A.orig_time)
      A.onset = A.onset - ft;
      A = qel_annot_crop (A, 0, 0, qel_annot_us (span));
      A.onset = A.onset + ft;
    else
      meas_us = A.orig_time(1) * 1e6 + A.orig_time(2);
      t0 = meas_us + qel_annot_us (ft);
      A = qel_annot_crop (A, meas_us, t0, t0 + qel_annot_us (span));
    end
    % The joins, each appended (and sorted) as Raw.append marks them.
    for e = edges
      for d = {'BAD boundary', 'EDGE boundary'}
        A.onset(end + 1) = e / sfreq + ft;
        A.duration(end + 1) = 0;
        A.description{end + 1} = d{1};
        A.ch_names{end + 1} = cell (1, 0);
        A = qel_annot_sort (A);
      end
    end
    raw.annotations = A;
  catch err
    qel_err_rethrow (err, 'qel_concatenate');
  end
end

function check_match (a, b, k)
  % _check_raw_compatibility, with the channel order too: rows of other
  % channels are not joined.
  if a.nchan ~= b.nchan || ~isequal (a.ch_names, b.ch_names)
    j = find (~strcmp (a.ch_names(1:min (a.nchan, b.nchan)), b.ch_names(1:min (a.nchan, b.nchan))), 1);
    if isempty (j)
      error ('qel_core:badArgument', 'raws{%d} has %d channels, raws{1} %d', k, b.nchan, a.nchan);
    end
    error ('qel_core:badArgument', 'raws{%d} has channel ''%s'' where raws{1} has ''%s'' (channel %d)', ...
           k, qel_err_text (b.ch_names{j}), qel_err_text (a.ch_names{j}), j);
  end
  if a.sfreq ~= b.sfreq
    error ('qel_core:badArgument', 'raws{%d} is sampled at %.17g Hz, raws{1} at %.17g Hz', k, b.sfreq, a.sfreq);
  end
  if ~isequal (sort (a.bads), sort (b.bads))
    error ('qel_core:badArgument', 'raws{%d} has bad channels {%s}, raws{1} {%s}', k, ...
           strjoin (b.bads, ', '), strjoin (a.bads, ', '));
  end
  ca = [a.chs.range] .* [a.chs.cal];
  cb = [b.chs.range] .* [b.chs.cal];
  j = find (ca ~= cb, 1);
  if ~isempty (j)
    error ('qel_core:badArgument', 'raws{%d} calibrates channel ''%s'' by %.17g, raws{1} by %.17g', ...
           k, qel_err_text (a.ch_names{j}), cb(j), ca(j));
  end
  % _ensure_infos_match: the head positions alike (numpy's allclose,
  % rtol 1e-6), else the runs were of other head positions.
  if isfield (a, 'dev_head_t') && isfield (b, 'dev_head_t')
    ta = a.dev_head_t;
    tb = b.dev_head_t;
    if isempty (ta) ~= isempty (tb) || (~isempty (ta) && ~all (abs (ta(:) - tb(:)) <= 1e-8 + 1e-6 * abs (tb(:))))
      error ('qel_core:badArgument', ['raws{%d} has another info.dev_head_t than raws{1}: the runs were at ', ...
             'other head positions'], k);
    end
  end
  pa = proj_key (a);
  pb = proj_key (b);
  if ~isequal (pa, pb)
    error ('qel_core:badArgument', 'raws{%d} has other SSP projectors than raws{1} (%d and %d)', k, ...
           numel (pb), numel (pa));
  end
end

function p = proj_key (info)
  % What _proj_equal compares: active, kind, desc, the vectors and names.
  p = {};
  if isfield (info, 'projs')
    for q = reshape (info.projs, 1, [])
      p(end + 1, :) = {q.active, q.kind, q.desc, q.col_names, q.data};
    end
  end
end
