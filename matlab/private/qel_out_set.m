function qel_out_set (names, overwrite, write)
%QEL_OUT_SET  Write a set of files (the parts of a split file, or one file), all or none.
%
%   qel_out_set (names, overwrite, write): for each name in the cell names,
%   in order, a temporary is opened beside it (qel_out_open), write (W, k)
%   writes part k through W.fid, and the temporary is closed and checked
%   (qel_out_seal: one descriptor open at a time, however many parts).  Only
%   when every part is written are all put in place (qel_out_place).  On
%   any error every temporary is removed, every descriptor closed and every
%   target left as it was; the error is rethrown.
  n = numel (names);
  Ws = cell (1, n);
  try
    for k = 1:n
      Ws{k} = qel_out_open (names{k}, overwrite);
      write (Ws{k}, k);
      W = Ws{k};
      Ws{k}.fid = -1;                         % closed first thing, whatever follows
      Ws{k} = qel_out_seal (W);
    end
    qel_out_place (Ws, overwrite);
  catch err
    for k = 1:n
      if ~isempty (Ws{k})
        try
          qel_out_abort (Ws{k});
        catch
        end
      end
    end
    rethrow (err);
  end
end
