function s = qel_info_fields (V, T, tags, fields, s)
%QEL_INFO_FIELDS  A struct of the tags of a block that a table names.
%
%   s = qel_info_fields (V, T, tags, fields) or (..., s): for each tag of
%   tags (indices into T, in file order) whose kind is in the first column
%   of fields ({kind, name, how; ...}), s.(name) is its value read how:
%   'values' (double, as stored), 'row' (the same as a row), 'matrix'
%   (double), 'julian' ([year, month, day] of a Julian day number), 'id'
%   (qel_info_id), 'transform' (qel_info_transform), 'sparse'
%   (qel_info_sparse), 'names' (a colon list, a trailing NUL and what
%   follows it cut), else qel_tag_read's own form ('whole', 'number', 'text').
%   Other tags are passed over; a kind given twice takes the last.  s, when
%   given, is the struct the fields are added to (default: none yet).
  if nargin < 5
    s = struct ();
  end
  C = qel_tag_codes ();
  kinds = [fields{:, 1}];
  for i = reshape (tags, 1, [])
    f = find (kinds == T.kind(i), 1);
    if isempty (f)
      continue;
    end
    switch fields{f, 3}
      case 'values'
        v = double (qel_tag_read (V, T, i, 'values'));
      case 'row'
        v = reshape (double (qel_tag_read (V, T, i, 'values')), 1, []);
      case 'matrix'
        v = double (qel_tag_read (V, T, i, 'matrix'));
      case 'julian'
        d = datevec (qel_tag_read (V, T, i, 'int32') - C.JULIAN_DATENUM);
        v = d(1:3);
      case 'id'
        v = qel_info_id (V, T, i);
      case 'transform'
        v = qel_info_transform (V, T, i);
      case 'sparse'
        v = qel_info_sparse (V, T, i);
      case 'names'
        % A list can end in NULs; they and what follows them go.
        v = qel_tag_split_names (qel_tag_read (V, T, i, 'text'));
        v{end} = qel_tag_until_nul (v{end});
      otherwise
        v = qel_tag_read (V, T, i, fields{f, 3});
    end
    s.(fields{f, 2}) = v;
  end
end
