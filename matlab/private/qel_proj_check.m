function projs = qel_proj_check (projs, what)
%QEL_PROJ_CHECK  Projectors to be written, checked: as qel_read_info's info.projs gives them.
%
%   projs = qel_proj_check (projs, what): a struct array with desc (text),
%   kind (a whole int32 number), active (true or false), col_names (a cell
%   of names) and data (vectors x names, finite), and, when there,
%   explained_var ([] or a finite number); what names it in the messages
%   (such as 'raw.info.projs').  Else qel_core:badArgument; text beyond
%   Latin-1 qel_core:badValue.  Given back with desc and every name in
%   Latin-1 bytes and col_names a row; [] gives an empty struct array.
  fields = {'desc', 'kind', 'active', 'col_names', 'data'};
  if isempty (projs) && ~isstruct (projs)
    projs = struct ('desc', {}, 'kind', {}, 'active', {}, 'col_names', {}, 'data', {});
    return;
  end
  if ~isstruct (projs) || ~all (isfield (projs, fields))
    error ('qel_core:badArgument', '%s must be a struct array of projectors (%s), not %s', ...
           what, strjoin (fields, ', '), shown (projs));
  end
  has_ev = isfield (projs, 'explained_var');
  for k = 1:numel (projs)
    p = projs(k);
    at = sprintf ('%s(%d)', what, k);
    if ~ischar (p.desc) || size (p.desc, 1) > 1
      error ('qel_core:badArgument', '%s.desc must be text, not %s', at, shown (p.desc));
    end
    v = p.kind;
    if ~(isnumeric (v) && isreal (v) && isscalar (v) && isfinite (v) && v == fix (v) && v >= -2 ^ 31 && v < 2 ^ 31)
      error ('qel_core:badArgument', '%s.kind must be a whole int32 number, not %s', at, shown (p.kind));
    end
    if ~((islogical (p.active) || (isnumeric (p.active) && isreal (p.active))) && isscalar (p.active) ...
         && ~isnan (double (p.active)))
      error ('qel_core:badArgument', '%s.active must be true or false, not %s', at, shown (p.active));
    end
    cols = p.col_names;
    if isempty (cols) && (iscell (cols) || isnumeric (cols))
      cols = cell (1, 0);
    elseif ~iscell (cols) || ~all (cellfun (@(s) ischar (s) && size (s, 1) <= 1, cols(:)))
      error ('qel_core:badArgument', '%s.col_names must be a cell of channel names, not %s', at, shown (cols));
    end
    cols = reshape (qel_out_latin1 (cols, [at, '.col_names']), 1, []);
    d = p.data;
    if ~isnumeric (d) || ~isreal (d) || ndims (d) ~= 2 || size (d, 2) ~= numel (cols) || ~all (isfinite (d(:)))
      error ('qel_core:badArgument', '%s.data must be a finite vectors x %d matrix (a column per name of col_names), not %s', ...
             at, numel (cols), shown (d));
    end
    if has_ev && ~isempty (p.explained_var) && ~(isnumeric (p.explained_var) && isreal (p.explained_var) ...
                                                 && isscalar (p.explained_var) && isfinite (p.explained_var))
      error ('qel_core:badArgument', '%s.explained_var must be [] or a finite number, not %s', at, ...
             shown (p.explained_var));
    end
    projs(k).desc = qel_out_latin1 (p.desc, [at, '.desc']);
    projs(k).col_names = cols;
  end
end

function s = shown (v)
  if ischar (v) && size (v, 1) <= 1
    s = ['''', qel_err_text(v), ''''];
  else
    s = qel_opt_value_text (v);
  end
end
