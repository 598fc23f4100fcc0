function c = qel_json_decode_names (s, what)
%QEL_JSON_DECODE_NAMES  A JSON list of lists of strings as a cell of cells.
%
%   c = qel_json_decode_names (s, what): s is JSON text such as
%   [[], ["IGNORED"], ["MEG 0113", "BAD_x"]] (MNE-Python's drop logs and
%   annotation channel lists), decoded by qel_json_decode; c is 1 x n, each
%   entry a 1 x k cell of char.  Anything else is a qel_core:badFile error
%   naming what.
  as = 'a JSON list of lists of names';
  c = qel_json_decode (s, what, as);
  if ~iscell (c)
    bad (what, as, 'it is not a list');
  end
  if isempty (c)
    return;
  end
  lists = cellfun ('isclass', c, 'cell');
  if ~all (lists)
    bad (what, as, sprintf ('its item %d is not a list', find (~lists, 1)));
  end
  names = cellfun ('isclass', [c{:}], 'char');
  if ~all (names)
    k = find (cumsum (cellfun ('prodofsize', c)) >= find (~names, 1), 1);
    bad (what, as, sprintf ('its item %d holds something other than strings', k));
  end
end

function bad (what, as, why)
  error ('qel_core:badFile', '%s is not %s: %s', what, as, why);
end
