function cases = e2e_epochs_manifest (d)
%E2E_EPOCHS_MANIFEST  The cases of D/manifest.txt: a cell of {NAME, KIND, FILE}.
  text = fileread (fullfile (d, 'manifest.txt'));
  lines = strsplit (strtrim (text), "\n");
  cases = cell (1, numel (lines));
  for j = 1:numel (lines)
    cases{j} = strsplit (strtrim (lines{j}), ' ');
  end
end
