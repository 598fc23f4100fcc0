function ep = qel_epo_read (src, T, proj)
%QEL_EPO_READ  The epochs of an epochs set, read from its first part: qel_read_epochs' result.
%
%   ep = qel_epo_read (src, T, proj): src the first part opened
%   (qel_src_open) and T its tags (qel_src_tags); the set owns src from
%   then on and closes every part when done.  The parts are read
%   (qel_epo_part) in one loop with a recording's (qel_src_set), joined as
%   MNE-Python joins them, their data read in place (qel_epo_fif_data) and,
%   with proj, projected.  ep is as qel_read_epochs describes it.
  S = qel_src_set (src.name, @read_part, @check_match, src, T);
  closer = onCleanup (@() qel_src_set_close (S));
  E = [S.item];
  name = S(1).src.name;

  % Join the parts as MNE-Python does: events, selection and drop logs one
  % after another; names of later parts added; then the drop log cut to
  % one part's length, an IGNORED entry taking a later part's reason.
  events = cat (1, E.events);
  selection = [E.selection];
  ids = E(1).event_id;
  drop_log = {};
  for j = 1:numel (E)
    drop_log = [drop_log, E(j).drop_log];
    for r = 1:size (E(j).event_id, 1)
      hit = find (strcmp (ids(:, 1), E(j).event_id{r, 1}), 1);
      if isempty (hit)
        ids(end + 1, :) = E(j).event_id(r, :);
      elseif ids{hit, 2} ~= E(j).event_id{r, 2}
        error ('qel_core:badFile', 'event name ''%s'' has code %d in one part and %d in another', ...
               qel_err_text (ids{hit, 1}), ids{hit, 2}, E(j).event_id{r, 2});
      end
    end
  end
  if numel (unique (events(:, 1))) ~= size (events, 1)
    error ('qel_core:badFile', 'the event samples of the parts of %s are not unique', name);
  end
  np = numel (E);
  if mod (numel (drop_log), np) ~= 0
    error ('qel_core:badFile', 'the drop logs of the %d parts of %s differ in length', np, name);
  end
  step = numel (drop_log) / np;
  for p = 2:np
    other = drop_log((p - 1) * step + 1:p * step);
    for k = 1:step
      if isequal (drop_log{k}, {'IGNORED'}) && ~isequal (other{k}, {'IGNORED'})
        drop_log{k} = other{k};
      end
    end
  end
  drop_log = drop_log(1:step);
  if sum (ismember (events(:, 3), [ids{:, 2}])) ~= numel (selection)
    error ('qel_core:badFile', '%s selects %d epochs for %d events', name, ...
           numel (selection), size (events, 1));
  end

  info = E(1).info;
  sfreq = info.sfreq;
  tmin = E(1).first / sfreq;
  tmax = E(1).last / sfreq;
  ep.data = qel_epo_fif_data ({S.src}, E);
  ep.times = (qel_tag_round_even (tmin * sfreq):qel_tag_round_even (tmax * sfreq)) / sfreq;
  if numel (ep.times) ~= size (ep.data, 2)
    error ('qel_core:badFile', '%s has %d samples per epoch for a time span of %d', ...
           name, size (ep.data, 2), numel (ep.times));
  end
  ep.tmin = ep.times(1);
  ep.tmax = ep.times(end);
  ep.events = events;
  ep.event_id = ids;
  ep.selection = selection + 1;
  ep.drop_log = drop_log;
  ep.baseline = E(1).baseline;
  % As read_epochs: the raw's rate from the first part (the epochs' own
  % when it is not stored), the rejection parameters and annotations
  % from the last.
  ep.reject = E(end).reject;
  ep.flat = E(end).flat;
  ep.reject_tmin = E(end).reject_tmin;
  ep.reject_tmax = E(end).reject_tmax;
  ep.raw_sfreq = E(1).raw_sfreq;
  if isempty (ep.raw_sfreq)
    ep.raw_sfreq = sfreq;
  end
  ep.annotations = E(end).annotations;
  % The operator is made whatever proj says, as BaseEpochs sets it up.
  [P, pinfo] = qel_proj_setup (info, proj);
  if proj
    % An epoch at a time, in place: no second copy of the data.
    for k = 1:size (ep.data, 3) * ~isempty (P)
      ep.data(:, :, k) = qel_proj_apply (P, ep.data(:, :, k));
    end
    info = pinfo;
  end
  ep.ch_names = info.ch_names;
  ep.info = info;
end

function [E, more] = read_part (src, T, ~)
  E = qel_epo_part (src, T);
  more = true;
end

function check_match (parts)
  % The new part against the first.
  a = parts(1).item.info;
  b = parts(end).item.info;
  A = parts(1).item;
  B = parts(end).item;
  name = parts(end).src.name;
  if a.nchan ~= b.nchan || a.sfreq ~= b.sfreq || ~isequal (a.ch_names, b.ch_names)
    error ('qel_core:badFile', '%s has other channels or another sampling frequency than the first part', name);
  end
  if A.first ~= B.first || A.last ~= B.last
    error ('qel_core:badFile', 'the epochs of %s span samples %d to %d, those of the first part %d to %d', ...
           name, B.first, B.last, A.first, A.last);
  end
  if ~isequaln (A.baseline, B.baseline)
    error ('qel_core:badFile', '%s has another baseline than the first part', name);
  end
end
