function names = qel_out_split_names (F, naming, n, kind)
%QEL_OUT_SPLIT_NAMES  The file names of the parts of a split file, as MNE-Python names them.
%
%   names = qel_out_split_names (F, naming, n, kind): 1 x n cell of names
%   for n parts of F, kind 'raw' (Raw.save) or 'epochs' (Epochs.save).
%   'neuromag': F, then F's name with -1, -2, ... put before its last
%   extension (run_raw.fif, run_raw-1.fif; run_raw.fif.gz gives
%   run_raw.fif-1.gz, as MNE does; the extension as Python's splitext
%   takes it, never a leading dot).  'bids': the split entity before the
%   name's last '_' part (run_split-01_raw.fif).
%   'raw': absolute names (see qel_src_path); for 'bids' F alone for one
%   part, else every part numbered from 1, and a name without '_' is
%   qel_core:badArgument (Raw.save refuses it whatever the size).
%   'epochs': the names as F is given; the first part is F, the others
%   numbered from 1, and a name without '_' gets _split-01_name.
  raw = strcmp (kind, 'raw');
  if raw
    F = qel_src_path (F);
  end
  [folder, base, ext] = fileparts (F);
  if isempty (base)
    base = ext;
    ext = '';
  end
  names = cell (1, n);
  names{1} = F;
  cut = find (base == '_', 1, 'last');
  if strcmp (naming, 'bids') && raw && isempty (cut)
    error ('qel_core:badArgument', ['split_naming ''bids'' needs a file name whose last ''_'' part ', ...
           'is the modality (such as run_raw.fif or sub-01_meg.fif), not %s'], [base, ext]);
  end
  if strcmp (naming, 'neuromag')
    for k = 2:n
      names{k} = sprintf ('%s-%d%s', base, k - 1, ext);
    end
  elseif raw && n > 1
    for k = 1:n
      names{k} = sprintf ('%s_split-%02d_%s%s', base(1:cut - 1), k, base(cut + 1:end), ext);
    end
  elseif ~raw
    for k = 2:n
      if isempty (cut)
        names{k} = sprintf ('_split-%02d_%s%s', k - 1, base, ext);
      else
        names{k} = sprintf ('%s_split-%02d_%s%s', base(1:cut - 1), k - 1, base(cut + 1:end), ext);
      end
    end
  end
  if ~isempty (folder)
    for k = 1 + ~(raw && strcmp (naming, 'bids') && n > 1):n
      names{k} = fullfile (folder, names{k});
    end
  end
end
