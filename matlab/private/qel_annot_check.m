function A = qel_annot_check (A, what)
%QEL_ANNOT_CHECK  Annotations as qel_read_annotations gives them, or an error.
%
%   A = qel_annot_check (A, what): A with onset, duration,
%   description, ch_names and orig_time as 1 x n rows; what names the
%   argument in the qel_core:badArgument error for anything else.  The
%   descriptions and channel names come back in Latin-1 (qel_out_latin1:
%   qel_core:badValue for text beyond it).
  need = {'onset', 'duration', 'description', 'ch_names', 'orig_time'};
  if ~isstruct (A) || ~isscalar (A) || ~all (isfield (A, need))
    error ('qel_core:badArgument', '%s must be a struct with fields %s, as qel_read_annotations gives it', ...
           what, strjoin (need, ', '));
  end
  n = numel (A.onset);
  real_row = @(x) isnumeric (x) && isreal (x) && numel (x) == n && all (isfinite (x(:)));
  if ~real_row (A.onset) || ~real_row (A.duration) || any (A.duration(:) < 0)
    error ('qel_core:badArgument', '%s.onset and .duration must be finite numbers, as many of each, durations 0 or more', what);
  end
  if ~iscellstr (A.description) || numel (A.description) ~= n
    error ('qel_core:badArgument', '%s.description must be a cell of %d char rows', what, n);
  end
  if ~iscell (A.ch_names) || numel (A.ch_names) ~= n || ~all (cellfun (@iscellstr, A.ch_names))
    error ('qel_core:badArgument', '%s.ch_names must be a cell of %d cells of channel names', what, n);
  end
  t = A.orig_time;
  if ~isempty (t) && ~(isnumeric (t) && isreal (t) && numel (t) == 2 && all (t == fix (t)) ...
                       && t(2) >= 0 && t(2) < 1e6)
    error ('qel_core:badArgument', '%s.orig_time must be [] or [secs, usecs]', what);
  end
  A.onset = reshape (double (A.onset), 1, []);
  A.duration = reshape (double (A.duration), 1, []);
  A.description = reshape (qel_out_latin1 (A.description, [what, '.description']), 1, []);
  A.ch_names = reshape (cellfun (@(c) reshape (qel_out_latin1 (c, [what, '.ch_names']), 1, []), A.ch_names, ...
                                 'UniformOutput', false), 1, []);
end
