function idx = qel_chan_picks (picks, info)
%QEL_CHAN_PICKS  Channel picks as 1-based indices, by MNE-Python's rules.
%
%   idx = qel_chan_picks (picks, info)
%
%   info is a measurement info (ch_names, chs with kind, unit, coil_type;
%   a field comps, when present and not empty, says the recording has CTF
%   compensation).  picks is one of
%     []              every channel in file order
%     indices         1-based, in the order given (repeats kept)
%     a logical mask  nchan long
%     names or types  a char or a cell of char: channel names (in the order
%                     given), or channel types ('meg', 'mag', 'grad',
%                     'planar1', 'planar2', 'ref_meg', 'eeg', 'stim', 'hbo',
%                     'fnirs_od', ...; in file order), or one of 'all',
%                     'data', 'data_or_ica'
%   Names and types select what MNE-Python's raw.get_data (picks=...)
%   selects (_picks_to_idx with exclude=()): bad channels are kept, MEG
%   channels are told apart by unit, reference MEG channels come with 'meg'
%   only when the recording has compensation.  Names of which some are
%   missing give the others and a qel_core:missingChannel warning.
  n = numel (info.ch_names);
  if isempty (picks) && ~iscell (picks) || isequal (picks, {})
    idx = 1:n;
    return;
  end
  if islogical (picks)
    if ~isvector (picks) || numel (picks) ~= n
      error ('qel_core:badArgument', 'a logical picks mask must have one element per channel (%d), not %d', ...
             n, numel (picks));
    end
    idx = find (reshape (picks, 1, []));
    if isempty (idx)
      error ('qel_core:badArgument', 'the picks mask selects no channel');
    end
  elseif ischar (picks)
    if size (picks, 1) ~= 1
      error ('qel_core:badArgument', 'picks given as text must be one row');
    end
    idx = text_picks ({picks}, info);
  elseif iscell (picks)
    for j = 1:numel (picks)
      if ~ischar (picks{j}) || size (picks{j}, 1) > 1
        error ('qel_core:badArgument', 'picks must be channel names or types, 1-based indices or a logical mask (element %d of the cell is not text)', ...
               j);
      end
    end
    idx = text_picks (reshape (picks, 1, []), info);
  elseif isnumeric (picks) && isreal (picks) && isvector (picks)
    idx = double (reshape (picks, 1, []));
    bad = find (~isfinite (idx) | idx ~= fix (idx) | idx < 1 | idx > n, 1);
    if ~isempty (bad)
      error ('qel_core:badArgument', 'pick %g is not a channel index from 1 to %d', idx(bad), n);
    end
  else
    error ('qel_core:badArgument', 'picks must be channel names or types, 1-based indices or a logical mask');
  end
end

function idx = text_picks (names, info)
  % _picks_str_to_idx: a generic word, names and types are tried in turn;
  % exactly one of them must give channels.
  ch_names = info.ch_names;
  generic = [];
  if numel (names) == 1
    switch names{1}
      case 'all'
        generic = 1:numel (ch_names);
      case 'data'
        generic = data_picks (info);
      case 'data_or_ica'
        if any (strncmp (ch_names, 'ICA', 3))
          generic = type_mask (info, {'misc'});
        else
          generic = data_picks (info);
        end
    end
  end

  by_name = zeros (1, numel (names));
  for j = 1:numel (names)
    hit = find (strcmp (ch_names, names{j}), 1);
    if ~isempty (hit)
      by_name(j) = hit;
    end
  end
  missing = names(by_name == 0);
  by_name = by_name(by_name > 0);

  by_type = [];
  bad_type = '';
  C = qel_tag_codes ();
  known = [{'meg', 'fnirs', 'planar1', 'planar2'}, C.CH_TYPES];
  is_type = ismember (names, known);
  if all (is_type)
    by_type = type_picks (info, names);
  else
    bad_type = names{find (~is_type, 1)};
  end

  found = [~isempty(generic), ~isempty(by_name), ~isempty(by_type)];
  if ~any (found)
    if isempty (bad_type)
      % Types all known, none of them in the file: say which it has.
      types = qel_chan_types (info);
      [~, first] = unique (types, 'first');
      have = 'none';
      if ~isempty (first)
        have = quoted (types(sort (first)));
      end
      why = sprintf ('no channel of type %s; the file''s types are %s', quoted (names), have);
    else
      why = sprintf ('no type ''%s''', bad_type);
    end
    error ('qel_core:badArgument', ['picks {%s} are neither channel names (no channel ''%s''), ', ...
           'channel types (%s) nor ''all'', ''data'' or ''data_or_ica'' with channels'], ...
           quoted (names), strjoin (missing, ''', '''), why);
  elseif sum (found) > 1
    error ('qel_core:badArgument', 'picks {%s} name channels and channel types at once', quoted (names));
  end
  if found(1)
    idx = generic;
  elseif found(2)
    idx = by_name;
    if ~isempty (missing)
      qel_err_warn ('qel_core:missingChannel', 'no channel is named ''%s''; those picks are left out', ...
               strjoin (missing, ''', '''));
    end
  else
    idx = by_type;
  end
end

function idx = data_picks (info)
  % _pick_data_channels with its reference MEG channels.
  C = qel_tag_codes ();
  idx = type_mask (info, [C.DATA_CH_TYPES, {'ref_meg'}]);
end

function idx = type_picks (info, names)
  % pick_types with the flags the names set; 'mag', 'grad', 'planar1' and
  % 'planar2' are each picked without reference channels and joined in.
  want = {};
  if any (strcmp (names, 'meg'))
    want = [want, {'mag', 'grad'}];
  end
  if any (strcmp (names, 'fnirs'))
    C = qel_tag_codes ();
    want = [want, C.FNIRS_CH_TYPES];
  end
  plain = setdiff (names, {'meg', 'fnirs', 'planar1', 'planar2'});
  want = [want, plain];
  % ref_meg='auto': with compensation and 'meg' asked for.
  with_comps = isfield (info, 'comps') && ~isempty (info.comps);
  if any (strcmp (names, 'meg')) && with_comps
    want = [want, {'ref_meg'}];
  end
  [idx, types] = type_mask (info, want);
  if ~any (strcmp (names, 'meg'))
    grad = strcmp (types, 'grad');
    last = cellfun (@(s) s(max (1, end):end), info.ch_names, 'UniformOutput', false);
    extra = false (size (types));
    if any (strcmp (names, 'planar1'))
      extra = extra | (grad & strcmp (last, '2'));
    end
    if any (strcmp (names, 'planar2'))
      extra = extra | (grad & strcmp (last, '3'));
    end
    idx = find (ismember (1:numel (types), idx) | extra);
  end
end

function [idx, types] = type_mask (info, want)
  types = qel_chan_types (info);
  idx = find (ismember (types, want));
end

function s = quoted (names)
  s = ['''', strjoin(names, ''', '''), ''''];
end
