function tag_walk_child (indir, result)
%TAG_WALK_CHILD  qel_tags of every .fif file in INDIR, by name and by
%  bytes, saved to RESULT (test_tag_walk_roads runs it in this process and
%  in one without the module qel_oct_read).
%
%   tag_walk_child (INDIR, RESULT): res{k, :} is, for the k-th file in
%   name order, by name then by bytes, the tags (or {identifier, message}
%   of the error) and {identifier, message} of the last warning.
  files = dir (fullfile (indir, '*.fif'));
  res = cell (numel (files), 4);
  state = warning ('query', 'qel_core:truncated');
  warning ('on', 'qel_core:truncated');
  for k = 1:numel (files)
    F = fullfile (indir, files(k).name);
    ins = {F, e2e_read_bytes(F)};
    for m = 1:2
      lastwarn ('', '');
      try
        evalc ('r = qel_tags (ins{m});');
      catch err
        r = {err.identifier, strrep(err.message, '<bytes>', F)};
      end
      [w, wid] = lastwarn ();
      res{k, 2 * m - 1} = r;
      res{k, 2 * m} = {wid, strrep(w, '<bytes>', F)};
    end
  end
  warning (state);
  save ('-binary', result, 'res');
end
