function s = qel_err_text (t)
%QEL_ERR_TEXT  Text from a file, as a message may quote it.
%
%   s = qel_err_text (t): printable ASCII (32 to 126) kept, every other
%   byte (or character) as \xNN, so that a message stays valid text for
%   regexprep, strsplit and the like whatever the file holds.  A cell of
%   texts gives a cell.  Pass s to a message as an argument of '%s', never
%   inside a format (which would undo the escapes).
  if iscell (t)
    s = cellfun (@qel_err_text, t, 'UniformOutput', false);
    return;
  end
  t = reshape (double (t), 1, []);
  odd = t < 32 | t > 126;
  if ~any (odd)
    s = char (t);
    return;
  end
  parts = num2cell (char (t));
  parts(odd) = arrayfun (@(c) sprintf ('\\x%02X', c), t(odd), 'UniformOutput', false);
  s = [parts{:}];
end
