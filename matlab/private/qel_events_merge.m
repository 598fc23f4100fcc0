function events = qel_events_merge (parts)
%QEL_EVENTS_MERGE  The events of several stim channels as one list.
%
%   events = qel_events_merge (parts): the rows of the cell parts
%   joined in order, as MNE-Python's find_events joins them: duplicate rows
%   dropped (np.unique on the rows' bytes, first of each kept, in byte
%   order) with a qel_core:duplicateEvents warning, then sorted by sample
%   with numpy's default (unstable) argsort, so that events of one sample
%   come in the order MNE-Python gives them.
  events = vertcat (zeros (0, 3), parts{:});
  if numel (parts) == 1
    return;        % one channel: its samples are distinct and in order
  end
  n = size (events, 1);
  if n == 0
    return;
  end
  % The rows as the bytes of three little-endian int64s, compared bytewise.
  b = typecast (reshape (int64 (events'), 1, []), 'uint8');
  if typecast (uint16 (1), 'uint8') ~= 1
    b = reshape (flipud (reshape (b, 8, [])), 1, []);   % a big-endian host
  end
  key = reshape (b, 24, n)';
  [~, perm] = sortrows ([double(key), (1:n)']);
  k = key(perm, :);
  first = [true; any(k(2:end, :) ~= k(1:end - 1, :), 2)];
  if ~all (first)
    qel_err_warn ('qel_core:duplicateEvents', ['some events are duplicated in the stim channels; ', ...
             '%d were dropped'], sum (~first));
  end
  events = events(perm(first), :);
  events = events(qel_events_argsort (events(:, 1)), :);
end
