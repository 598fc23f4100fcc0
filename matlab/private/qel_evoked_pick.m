function k = qel_evoked_pick (ev, condition, kind)
%QEL_EVOKED_PICK  Which evoked sets a condition names, as read_evokeds picks.
%
%   k = qel_evoked_pick (ev, condition, kind): indices into ev (from
%   qel_evoked_set) of a comment (the one set with that comment and kind),
%   a 1-based index, a vector of them or a cell of comments, in the order
%   given.  Anything else is qel_core:badArgument, naming the sets there are.
  have = strjoin (arrayfun (@(e) sprintf ('''%s'' (%s)', qel_err_text (e.comment), e.kind), ev, 'UniformOutput', false), ', ');
  if ischar (condition) && size (condition, 1) == 1
    condition = {condition};
  end
  if iscell (condition)
    k = zeros (1, numel (condition));
    for j = 1:numel (condition)
      c = condition{j};
      hit = [];
      if ischar (c)
        hit = find (strcmp ({ev.comment}, c) & strcmp ({ev.kind}, kind));
      end
      if numel (hit) ~= 1
        error ('qel_core:badArgument', 'condition %s (%s) is not one set of the file; it has %s', ...
               describe (c), kind, have);
      end
      k(j) = hit;
    end
  elseif isnumeric (condition) && isreal (condition) && isvector (condition)
    k = double (reshape (condition, 1, []));
    bad = find (~isfinite (k) | k ~= fix (k) | k < 1 | k > numel (ev), 1);
    if ~isempty (bad)
      error ('qel_core:badArgument', 'condition %g is not a set from 1 to %d; the file has %s', ...
             k(bad), numel (ev), have);
    end
  else
    error ('qel_core:badArgument', 'condition must be a comment, a 1-based index, a vector of them or a cell of comments');
  end
end

function s = describe (c)
  if ischar (c)
    s = ['''', c, ''''];
  else
    s = sprintf ('of class %s', class (c));
  end
end
