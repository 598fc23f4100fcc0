function stc = qel_stc_load (F, only_w)
%QEL_STC_LOAD  A source estimate from its files, as read_source_estimate gives it.
%
%   stc = qel_stc_load (F, only_w): the files qel_stc_files finds, each
%   read by qel_stc_read; a surface estimate's hemispheres joined (lh
%   rows first), each hemisphere's vertices sorted (with its rows) when
%   they do not rise, as MNE-Python sorts them; w files get tmin 0 and
%   tstep 1 (surface) or 0 (volume), as MNE-Python gives them.
  S = qel_stc_files (F, only_w);
  parts = qel_stc_read (S.files{1}, S.fmt);
  for h = 2:numel (S.files)
    parts(h) = qel_stc_read (S.files{h}, S.fmt);
  end
  if strcmp (S.fmt, 'w')
    [parts.tmin] = deal (0);
    [parts.tstep] = deal (double (strcmp (S.kind, 'surface')));
  elseif numel (parts) == 2 && (parts(1).tmin ~= parts(2).tmin || parts(1).tstep ~= parts(2).tstep)
    error ('qel_core:badFile', '%s and %s differ in tmin or tstep (%g, %g against %g, %g)', S.files{:}, ...
           parts(1).tmin, parts(1).tstep, parts(2).tmin, parts(2).tstep);
  end
  vertices = {parts.vertices};
  if strcmp (S.kind, 'surface')
    nt = [size(parts(1).data, 2), size(parts(2).data, 2)];
    if nt(1) ~= nt(2)
      error ('qel_core:badFile', '%s has %d times, %s %d', S.files{1}, nt(1), S.files{2}, nt(2));
    end
    for h = 1:2
      if any (diff (vertices{h}) <= 0)
        [vertices{h}, order] = sort (vertices{h});
        parts(h).data = parts(h).data(order, :);
      end
    end
  end
  % SourceEstimate refuses vertices that do not rise (after the sort).
  for h = 1:numel (vertices)
    bad = find (diff (vertices{h}) <= 0, 1);
    if ~isempty (bad)
      error ('qel_core:badFile', '%s: vertex %d follows vertex %d; a source estimate''s vertices rise', ...
             S.files{h}, vertices{h}(bad + 1), vertices{h}(bad));
    end
  end
  if strcmp (S.kind, 'surface')
    data = [parts(1).data; parts(2).data];
  else
    data = parts(1).data;
  end
  nt = size (data, 2);
  stc = struct ('data', data, 'vertices', {vertices}, 'tmin', parts(1).tmin, 'tstep', parts(1).tstep, ...
                'times', parts(1).tmin + parts(1).tstep * (0:nt - 1), 'subject', [], 'kind', S.kind);
end
