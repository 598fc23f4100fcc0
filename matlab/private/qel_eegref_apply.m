function [data, info, ref] = qel_eegref_apply (data, info, ref_channels, projection, ch_type, joint)
%QEL_EEGREF_APPLY  Data and info re-referenced as set_eeg_reference does it.
%
%   [data, info, ref] = qel_eegref_apply (data, info, ref_channels,
%   projection, ch_type): data channels first (channels x times, or x
%   times x epochs), its rows the channels of info; ref_channels 'average',
%   a name or a cell of names ({} or [] for none); projection true or
%   false; ch_type 'auto' or a type ('eeg', 'ecog', 'seeg', 'dbs') or a
%   cell of them; joint true for one projector over all those types (else
%   one per type).  info comes back with its projectors and
%   custom_ref_applied changed as MNE-Python changes them; ref is the
%   reference taken off (1 x times [x epochs]), [] for MNE's None.
  C = qel_tag_codes ();
  ref = [];
  custom = C.FIFFV_MNE_CUSTOM_REF_OFF;
  if isfield (info, 'custom_ref_applied') && ~isempty (info.custom_ref_applied)
    custom = double (info.custom_ref_applied);
  end
  if custom ~= C.FIFFV_MNE_CUSTOM_REF_OFF && custom ~= C.FIFFV_MNE_CUSTOM_REF_ON
    what = 'of an unknown kind';
    if custom == C.FIFFV_MNE_CUSTOM_REF_CSD
      what = 'CSD (a current source density)';
    end
    error ('qel_core:badArgument', 'cannot set a new reference on data whose custom_ref_applied is %g, %s', ...
           custom, what);
  end
  projs = info_projs (info);
  types = qel_chan_types (info);
  good = ~ismember (info.ch_names, info.bads);
  ch_type = resolve_types (ch_type, types);
  [kind, names] = ref_kind (ref_channels);

  if projection
    if ~strcmp (kind, 'average')
      error ('qel_core:badArgument', ['''projection'', true is only for ref_channels ''average'', not %s ', ...
             '(a projector cannot reference to named channels)'], ref_text (ref_channels));
    end
    if has_avg_proj (info.ch_names(good & ismember (types, ch_type)), projs)
      qel_err_warn ('qel_core:projExists', ['an average reference projector is already there: ', ...
                    'the data and info are left as they are']);
      return;
    end
    groups = num2cell (ch_type);
    if joint
      groups = {ch_type};
    end
    for g = groups
      for t = g{1}
        if ~any (good & strcmp (types, t{1}))
          error ('qel_core:badArgument', 'cannot make the %s average reference projector: no good %s channel', ...
                 strjoin (upper (g{1}), '/'), upper (t{1}));
        end
      end
      sel = good & ismember (types, g{1});
      n = sum (sel);
      p = struct ('desc', sprintf ('Average %s reference', strjoin (upper (g{1}), '/')), ...
                  'kind', C.FIFFV_PROJ_ITEM_EEG_AVREF, 'active', false, 'col_names', {info.ch_names(sel)}, ...
                  'data', ones (1, n) / sqrt (n));
      projs = add_unique (projs, p);
    end
    info.projs = projs;
    info.custom_ref_applied = C.FIFFV_MNE_CUSTOM_REF_OFF;
    return;
  end

  to = find (good & ismember (types, ch_type));
  if isempty (to)
    error ('qel_core:badArgument', 'no good %s channel to apply the reference to', strjoin (upper (ch_type), '/'));
  end
  ok = true;
  if strcmp (kind, 'average')
    from = to;
  else
    [ok, from] = ismember (names, info.ch_names);
    from = reshape (from, 1, []);
  end
  % _check_before_reference: average-reference projectors go; an inactive
  % one over a channel of the reference would no longer be valid.
  touched = [names, info.ch_names(to)];
  if strcmp (kind, 'average')
    touched = info.ch_names(to);
  end
  drop = false (1, numel (projs));
  for k = 1:numel (projs)
    p = projs(k);
    if strcmp (p.desc, 'Average EEG reference') || p.kind == C.FIFFV_PROJ_ITEM_EEG_AVREF
      drop(k) = true;
    elseif ~p.active && any (ismember (touched, p.col_names))
      error ('qel_core:inactiveProj', ['the inactive projector ''%s'' acts on channels of the reference: ', ...
             'apply it first (qel_epochs'' ''proj'') or drop it from info.projs'], qel_err_text (p.desc));
    end
  end
  info.projs = projs(~drop);
  info.custom_ref_applied = C.FIFFV_MNE_CUSTOM_REF_ON;
  if strcmp (kind, 'none')
    return;
  end
  if ~all (ok)
    k = find (~ok, 1);
    error ('qel_core:badArgument', 'ref_channels{%d} ''%s'' is not a channel of the data', k, qel_err_text (names{k}));
  end
  % numpy's mean over the channel axis: the rows added in order from +0
  % (a sum of -0 alone is +0), then divided by their count, as Octave's
  % sum down the columns adds them.
  sz = size (data);
  X = reshape (data, sz(1), []);
  if isequal (from, 1:sz(1))
    ref = sum (X, 1) / numel (from);
  else
    ref = sum (X(from, :), 1) / numel (from);
  end
  if isequal (to, 1:sz(1))
    X = bsxfun (@minus, X, ref);
  else
    X(to, :) = bsxfun (@minus, X(to, :), ref);
  end
  data = reshape (X, sz);
  ref = reshape (ref, [1, sz(2:end)]);
end

function projs = info_projs (info)
  projs = struct ('desc', {}, 'kind', {}, 'active', {}, 'col_names', {}, 'data', {});
  if isfield (info, 'projs') && ~isempty (info.projs)
    projs = info.projs;
  end
end

function t = resolve_types (t, types)
  % _get_ch_type: 'auto' is the first electrode type there (bad channels
  % count), else the types given, each one of those.
  valid = {'eeg', 'ecog', 'seeg', 'dbs'};
  if ischar (t) && strcmp (t, 'auto')
    k = find (ismember (valid, types), 1);
    if isempty (k)
      error ('qel_core:badArgument', 'no EEG, ECoG, sEEG or DBS channels to re-reference (the channels are of type %s)', ...
             strjoin (unique (types), ', '));
    end
    t = valid(k);
    return;
  end
  given = t;
  if ischar (t)
    t = {t};
  end
  if ~iscellstr (t) || isempty (t) || ~all (ismember (t, valid))
    if iscellstr (given)
      given = strjoin (given, ', ');
    end
    error ('qel_core:badArgument', 'ch_type must be ''auto'' or one or more of ''eeg'', ''ecog'', ''seeg'', ''dbs'', not %s', ...
           qel_opt_value_text (given));
  end
  t = reshape (t, 1, []);
end

function [kind, names] = ref_kind (r)
  names = cell (1, 0);
  if ischar (r) && strcmp (r, 'average')
    kind = 'average';
  elseif ischar (r) && strcmp (r, 'REST')
    error ('qel_core:unsupported', 'ref_channels ''REST'' needs a forward solution, which qel_core does not have');
  elseif (isnumeric (r) || iscell (r)) && isempty (r)
    kind = 'none';
  elseif ischar (r) && size (r, 1) == 1
    kind = 'names';
    names = {r};
  elseif iscellstr (r)
    kind = 'names';
    names = reshape (r, 1, []);
  else
    error ('qel_core:badArgument', 'ref_channels must be ''average'', a channel name or a cell of names, not %s', ...
           qel_opt_value_text (r));
  end
end

function s = ref_text (r)
  if iscellstr (r)
    s = qel_err_names (r);
  else
    s = qel_opt_value_text (r);
  end
end

function yes = has_avg_proj (want, projs)
  % _has_eeg_average_ref_proj: every good channel of the types in the
  % average-reference projectors there.
  yes = false;
  if isempty (want)
    return;
  end
  C = qel_tag_codes ();
  found = {};
  for p = reshape (projs, 1, [])
    if p.kind == C.FIFFV_PROJ_ITEM_EEG_AVREF || ~isempty (regexp (p.desc, '^Average .* reference$', 'once'))
      found = [found, reshape(p.col_names, 1, [])]; %#ok<AGROW>
    end
  end
  miss = want(~ismember (want, found));
  if ~isempty (miss) && ~isempty (found)
    qel_err_warn ('qel_core:projIncomplete', 'the average reference projectors miss channel(s) %s', ...
                  strjoin (miss, ', '));
  end
  yes = isempty (miss);
end

function projs = add_unique (projs, p)
  % add_proj: not added when an equal one (active or not) is there.
  for q = reshape (projs, 1, [])
    if q.kind == p.kind && strcmp (q.desc, p.desc) && isequal (q.col_names, p.col_names) ...
       && isequal (size (q.data), size (p.data)) && all (q.data(:) == p.data(:))
      return;
    end
  end
  f = fieldnames (projs);
  for k = reshape (find (~isfield (p, f)), 1, [])
    p.(f{k}) = [];
  end
  projs(end + 1) = orderfields (p, f);
end
