function evk = qel_evoked_combine (evks, weights)
%QEL_EVOKED_COMBINE  Evoked sets added with weights, as combine_evoked adds them.
%
%   evk = qel_evoked_combine (evks, weights): evks a cell of evoked sets
%   (checked to have data, info, nave, comment, times), weights 'nave',
%   'equal' or one number per set; see qel_combine_evoked.  The weights'
%   and nave's sums are numpy's (qel_evoked_np_sum), the data's Python's
%   sum: from 0, set by set.
  n = numel (evks);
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
    given = qel_opt_value_text (weights);
    if isnumeric (weights) && isreal (weights) && numel (weights) <= 12
      given = mat2str (weights, 6);
    end
    error ('qel_core:badArgument', 'weights must be ''nave'', ''equal'' or %d real numbers, one per set, not %s', ...
           n, given);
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
