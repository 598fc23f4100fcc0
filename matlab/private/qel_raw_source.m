function R = qel_raw_source (F)
%QEL_RAW_SOURCE  A recording to read samples from: a file, or a raw struct in memory.
%
%   R = qel_raw_source (F)
%
%   F a file name or FIFF bytes: qel_raw_open (F, 'raw').  F a raw struct
%   as qel_read_raw gives it (data, times, ch_names, first_samp, info,
%   annotations): R has the fields the layers read (info, n_times,
%   has_raw, parts, name) and R.mem, the samples; qel_raw_data reads
%   them, qel_annot_recording gives raw.annotations.  Its rows are the
%   channels of raw.ch_names: R.info is raw.info limited to them, in their
%   order (qel_info_pick), so that picks and projectors see the channels
%   the struct has.  Its first sample is first_samp plus that of
%   raw.times(1) (a struct read from 'start' on), as a cropped Raw's is.
%   Close it with qel_raw_close as any recording.

  if ~isstruct (F)
    R = qel_raw_open (F, 'raw');
    return;
  end
  need = {'data', 'times', 'ch_names', 'first_samp', 'info', 'annotations'};
  miss = find (~isfield (F, need), 1);
  if ~isscalar (F) || ~isempty (miss)
    if isscalar (F)
      error ('qel_core:badArgument', 'F, a raw struct, has no field ''%s'' (a struct as qel_read_raw gives it)', ...
             need{miss});
    end
    error ('qel_core:badArgument', 'F must be one raw struct, not a %s struct array', mat2str (size (F)));
  end
  X = F.data;
  if ~(isa (X, 'double') || isa (X, 'single')) || ~isreal (X) || ndims (X) ~= 2
    error ('qel_core:badArgument', 'raw.data must be a real double or single matrix (channels x samples), not %s', ...
           class (X));
  end
  names = F.ch_names;
  if ~iscellstr (names) || numel (names) ~= size (X, 1)
    error ('qel_core:badArgument', 'raw.ch_names must be a cell of %d names, one per row of raw.data', size (X, 1));
  end
  n = size (X, 2);
  t = F.times;
  if ~isnumeric (t) || numel (t) ~= n
    error ('qel_core:badArgument', 'raw.times must have one time per column of raw.data (%d), not %d', n, numel (t));
  end
  info = F.info;
  if ~isstruct (info) || ~isscalar (info) || ~all (isfield (info, {'ch_names', 'chs', 'nchan', 'sfreq'}))
    error ('qel_core:badArgument', 'raw.info must be a measurement info (qel_read_info)');
  end
  A = F.annotations;
  if ~isstruct (A) || ~all (isfield (A, {'onset', 'duration', 'description', 'ch_names', 'orig_time'}))
    error ('qel_core:badArgument', 'raw.annotations must be annotations as qel_read_annotations gives them');
  end
  fs = F.first_samp;
  if ~isnumeric (fs) || ~isscalar (fs) || fs ~= fix (fs)
    error ('qel_core:badArgument', 'raw.first_samp must be a whole number');
  end
  [ok, rows] = ismember (names, info.ch_names);
  if ~all (ok)
    k = find (~ok, 1);
    error ('qel_core:badArgument', 'raw.ch_names{%d} ''%s'' is not a channel of raw.info', k, qel_err_text (names{k}));
  end
  if numel (unique (rows)) < numel (rows)
    error ('qel_core:badArgument', 'raw.ch_names names a channel twice');
  end
  % The data's first sample from the recording's: 0 unless read from 'start'.
  s0 = 0;
  if n > 0
    s0 = round (double (t(1)) * info.sfreq);
  end
  if ~isequal (reshape (rows, 1, []), 1:info.nchan)
    info = qel_info_pick (info, reshape (rows, 1, []));
  end
  info.first_samp = double (fs) + s0;
  info.last_samp = info.first_samp + n - 1;
  R.info = info;
  R.parts = struct ('src', {}, 'name', {}, 'T', {}, 'meas', {}, 'mi', {}, 'L', {});
  R.has_raw = true;
  R.n_times = n;
  R.name = 'the raw struct';
  R.mem = struct ('data', X, 'annotations', A, 'all_names', {F.info.ch_names});
end
