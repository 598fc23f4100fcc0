function R = qel_comp_source (R, grade)
%QEL_COMP_SOURCE  A recording brought to a compensation grade, in memory.
%
%   R = qel_comp_source (R, grade): R from qel_raw_source (a file or a raw
%   struct); grade [] leaves it as it is.  Otherwise R as
%   apply_gradient_compensation (grade) leaves a loaded Raw: every
%   channel's samples read (range x cal), then the operator of
%   qel_comp_plan times them, 10000 samples at a time as MNE takes them;
%   R.info at that grade (the coil types), R.mem holding the samples and
%   the recording's annotations, so that the layers read it as a raw
%   struct's.  The whole recording is in memory, as in MNE.
  if isempty (grade)
    return;
  end
  [M, info] = qel_comp_plan (R.info, grade, R.name);
  if isempty (M) && isfield (R, 'mem')
    return;
  end
  n = R.n_times;
  data = qel_raw_data (R, 1:R.info.nchan, 0, n, 'double');
  if ~isempty (M)
    for a = 1:10000:n
      b = min (a + 9999, n);
      data(:, a:b) = M * data(:, a:b);
    end
  end
  names = info.ch_names;
  A = qel_annot_recording (R);
  if isfield (R, 'mem')
    names = R.mem.all_names;
  end
  R = struct ('info', info, 'parts', R.parts([]), 'has_raw', true, 'n_times', n, 'name', R.name, ...
              'mem', struct ('data', data, 'annotations', A, 'all_names', {names}));
end
