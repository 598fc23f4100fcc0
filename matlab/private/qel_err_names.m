function s = qel_err_names (c)
%QEL_ERR_NAMES  Names as a message lists them: {'a', 'b'}.
%
%   s = qel_err_names (c): c a name or a cell of names, each quoted as
%   qel_err_text quotes text (\xNN for other bytes), in braces.
  if ischar (c)
    c = {c};
  end
  q = cell (1, numel (c));
  for k = 1:numel (c)
    q{k} = sprintf ('''%s''', qel_err_text (c{k}));
  end
  s = sprintf ('{%s}', strjoin (q, ', '));
end
