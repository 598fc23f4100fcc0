function short = qel_info_short_names (names)
%QEL_INFO_SHORT_NAMES  The 15-character names of channel records, as
%  MNE-Python makes them when a name is longer.
%
%   short = qel_info_short_names (names): each name in Latin-1 bytes (see
%   qel_out_latin1, as the record holds it) cut to 15 of them;
%   names that then fall together are cut further and numbered (stem-0,
%   stem-1, ...; a letter when the number is taken), stems in order of
%   first appearance.  Unchanged when every name fits.
  C = qel_tag_codes ();
  len = C.CH_NAME_LEN - 1;
  names = qel_out_latin1 (names, 'a channel name');
  short = names;
  long = find (cellfun ('length', names) > len);
  for k = reshape (long, 1, [])             % most names are short: no call per name
    short{k} = names{k}(1:len);
  end
  [~, first] = unique (short);
  again = setdiff (1:numel (short), first);
  if isempty (again)
    return;
  end
  [~, order] = unique (short(again), 'first');
  stems = short(again(sort (order)));
  for s = 1:numel (stems)
    stem = stems{s};
    at = find (strcmp (short, stem));
    keep = min (numel (stem), len - 1 - ceil (log10 (numel (at))));
    stem = stem(1:keep);
    for j = 1:numel (at)
      tries = [{sprintf('%d', j - 1)}, num2cell('a':'z')];
      t = 1;
      while t < numel (tries) && any (strcmp (short, [stem, '-', tries{t}]))
        t = t + 1;
      end
      name = [stem, '-', tries{t}];
      if any (strcmp (short, name))
        error ('qel_core:badValue', 'no 15-character name is left for channel ''%s''', names{at(j)});
      end
      short{at(j)} = name;
    end
  end
end
