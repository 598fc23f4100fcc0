function evk = qel_combine_evoked (evks, weights)
%QEL_COMBINE_EVOKED  Evoked sets added with weights: a mean, a difference, ...
%
%   evk = qel_combine_evoked (evks, weights)
%
%   MNE-Python's mne.combine_evoked (all_evoked, weights).  evks is a
%   struct array or a cell of evoked sets (qel_read_evoked, qel_average)
%   of the same channels (in any order: each next set's rows are taken in
%   the first one's order, with the warning qel_core:channelOrder, as MNE
%   reorders them) and the same times (within 1e-7 s).  weights is
%     'nave'   each set's nave over their sum (the mean of every epoch)
%     'equal'  1 / n each
%     numbers  one per set: [1, -1] is the first less the second
%   evk is the first set with
%     data     the sum of weight x data, set by set (MNE's order: bit for
%              bit)
%     nave     1 / sum (weight^2 / nave): not a whole number in general,
%              as in MNE (qel_write_evoked wants a whole one: round it)
%     comment  MNE's: '0.500 × a + 0.500 × b', 'a - b' (weights of 1
%              unwritten; a comment with ' + ' in brackets), the sign as
%              the UTF-8 bytes the readers give
%     info.bads  the bad channels of every set, in the order first met.
%
%   Sets of other channels or times, a weight count that is not the set
%   count, and weights of another kind are qel_core:badArgument.
%
%   Example:
%     evk = qel_read_evoked ('sub01-ave.fif');
%     diff = qel_combine_evoked (evk([1, 2]), [1, -1]);
%
%   See also QEL_AVERAGE, QEL_READ_EVOKED, QEL_WRITE_EVOKED.

  try
    if nargin ~= 2
      error ('qel_core:badArgument', 'usage: evk = qel_combine_evoked (evks, weights), weights ''nave'', ''equal'' or numbers');
    end
    if isstruct (evks)
      evks = num2cell (evks);
    end
    if ~iscell (evks) || isempty (evks)
      error ('qel_core:badArgument', 'evks must be a non-empty struct array or cell of evoked sets');
    end
    n = numel (evks);
    need = {'data', 'info', 'nave', 'comment', 'times'};
    for k = 1:n
      e = evks{k};
      if ~isstruct (e) || ~isscalar (e) || ~all (isfield (e, need))
        error ('qel_core:badArgument', 'evks{%d} is not an evoked set (a struct with %s)', k, strjoin (need, ', '));
      end
    end
    evk = qel_evoked_combine (evks, weights);
  catch err
    qel_err_rethrow (err, 'qel_combine_evoked');
  end
end
