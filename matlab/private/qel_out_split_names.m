function names = qel_out_split_names (F, naming, n)
%QEL_OUT_SPLIT_NAMES  The file names of the parts of a split raw file, as Raw.save names them.
%
%   names = qel_out_split_names (F, naming, n): 1 x n cell of absolute
%   names (see qel_src_path) for n parts of F.  'neuromag': F, then F's
%   name with -1, -2, ... put before its last extension (run_raw.fif,
%   run_raw-1.fif; run_raw.fif.gz gives run_raw.fif-1.gz, as MNE does).
%   'bids': F alone for one part, else run_split-01_raw.fif,
%   run_split-02_raw.fif, ...: the split entity before the name's last
%   '_' part; a name without '_' is qel_core:badArgument (Raw.save
%   refuses it whatever the size).
  F = qel_src_path (F);
  [folder, base, ext] = fileparts (F);
  names = cell (1, n);
  names{1} = F;
  if strcmp (naming, 'neuromag')
    for k = 2:n
      names{k} = fullfile (folder, sprintf ('%s-%d%s', base, k - 1, ext));
    end
    return;
  end
  cut = find (base == '_', 1, 'last');
  if isempty (cut)
    error ('qel_core:badArgument', ['split_naming ''bids'' needs a file name whose last ''_'' part ', ...
           'is the modality (such as run_raw.fif or sub-01_meg.fif), not %s'], [base, ext]);
  end
  if n > 1
    for k = 1:n
      names{k} = fullfile (folder, sprintf ('%s_split-%02d_%s%s', base(1:cut - 1), k, base(cut + 1:end), ext));
    end
  end
end
