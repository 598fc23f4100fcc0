function qel_out_fif_name (F, what, ends)
%QEL_OUT_FIF_NAME  The qel_core:fileName warning for a name without MNE-Python's ending.
%
%   qel_out_fif_name (F, what, ends): unless F ends in one of the cell
%   ends, a warning that names F, the endings and the kind of file what,
%   as MNE-Python's check_fname warns; the file is written all the same.
  if ~any (cellfun (@(s) numel (F) >= numel (s) && strcmp (F(end - numel (s) + 1:end), s), ends))
    qel_err_warn ('qel_core:fileName', 'the name %s does not end in %s or %s, as MNE-Python names %s files', ...
                  F, strjoin (ends(1:end - 1), ', '), ends{end}, what);
  end
end
