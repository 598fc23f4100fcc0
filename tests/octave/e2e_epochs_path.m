function f = e2e_epochs_path (d, rel)
%E2E_EPOCHS_PATH  A manifest's FILE: absolute as it is, else under D.
  f = rel;
  if f(1) ~= '/'
    f = fullfile (d, rel);
  end
end
