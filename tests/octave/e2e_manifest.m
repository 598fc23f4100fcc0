function cases = e2e_manifest (d)
%E2E_MANIFEST  The cases of a fixture folder's D/manifest.txt.
%  CASES = E2E_MANIFEST (D) is a cell with one {NAME, KIND, FILE} cell of
%  strings per line of D/manifest.txt.
  text = fileread (fullfile (d, 'manifest.txt'));
  lines = strsplit (strtrim (text), "\n");
  cases = cell (1, numel (lines));
  for j = 1:numel (lines)
    cases{j} = strsplit (strtrim (lines{j}), ' ');
  end
end
