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
    naves = cellfun (@(e) double (e.nave), evks);
    naves = reshape (naves, 1, []);
    if ischar (weights)
      w = qel_opt_choice (weights, 'weights', {'nave', 'equal'});
      if strcmp (w, 'nave')
        weights = naves / qel_evoked_np_sum (naves);
      else
        weights = ones (1, n) / n;
      end
    elseif ~isnumeric (weights) || ~isreal (weights) || ~isvector (weights) || numel (weights) ~= n
      error ('qel_core:badArgument', 'weights must be ''nave'', ''equal'' or %d real numbers, one per set, not %s', ...
             n, qel_opt_value_text (weights));
    else
      weights = double (reshape (weights, 1, []));
    end
    nave = 1 / qel_evoked_np_sum ((weights .* weights) ./ naves);

    first = evks{1};
    names = first.info.ch_names;
    evk = first;
    data = 0 + weights(1) * first.data;
    bads = reshape (first.info.bads, 1, []);
    for k = 2:n
      e = evks{k};
      X = e.data;
      if ~isequal (e.info.ch_names, names)
        [ok, at] = ismember (names, e.info.ch_names);
        if ~all (ok) || numel (e.info.ch_names) ~= numel (names)
          error ('qel_core:badArgument', 'evks{%d} has other channels than evks{1} (%d and %d)', k, ...
                 numel (e.info.ch_names), numel (names));
        end
        qel_err_warn ('qel_core:channelOrder', 'evks{%d} has its channels in another order: reordered', k);
        X = X(at, :);
      end
      if numel (e.times) ~= numel (first.times) || ~(max (abs (e.times - first.times)) < 1e-7)
        error ('qel_core:badArgument', 'evks{%d} has other times than evks{1} (%d from %.17g s, and %d from %.17g s)', ...
               k, numel (e.times), e.times(1), numel (first.times), first.times(1));
      end
      data = data + weights(k) * X;
      bads = [bads, reshape(e.info.bads(~ismember (e.info.bads, bads)), 1, [])]; %#ok<AGROW>
    end
    evk.data = data;
    evk.nave = nave;
    evk.info.bads = bads;
    evk.comment = comment_of (weights, evks);
  catch err
    qel_err_rethrow (err, 'qel_combine_evoked');
  end
end

function c = comment_of (weights, evks)
  times = char ([195, 151]);                    % the multiplication sign, in UTF-8
  c = '';
  for k = 1:numel (weights)
    w = weights(k);
    sign = '';
    if ~(w >= 0)
      sign = '-';
    end
    weight = '';
    mult = '';
    if ~(abs (abs (w) - 1) <= 1e-8 + 1e-5)      % numpy's isclose to 1
      weight = sprintf ('%0.3f', abs (w));
      mult = [' ', times, ' '];
    end
    this = evks{k}.comment;
    if isempty (this)
      this = 'unknown';
    elseif ~isempty (strfind (this, ' + '))
      this = ['(', this, ')'];
    end
    if k == 1
      c = [sign, weight, mult, this];
    else
      if isempty (sign)
        sign = '+';
      end
      c = [c, ' ', sign, ' ', weight, mult, this]; %#ok<AGROW>
    end
  end
  c = strrep (c, ' - - ', ' + ');
end
