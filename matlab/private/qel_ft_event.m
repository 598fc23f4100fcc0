function event = qel_ft_event (R, hdr)
%QEL_FT_EVENT  FieldTrip's events of an open raw recording.
%
%   event = qel_ft_event (R, hdr): R from qel_raw_open (F, 'raw'), hdr its
%   qel_ft_header.  event is a column struct array (type, value, sample,
%   offset, duration) sorted by sample: the digital, other and analog
%   trigger channels' events (qel_ft_trigger; STI 014..016 as digital
%   when no channel has a trigger type), the analog STI001..STI008 events
%   within a sample of each other combined into one 'Trigger' event whose
%   value has their bits; the file's event list (its first events block:
%   type its name, or 'trigger' for a code without one, see list_events);
%   events of one type at one sample once; then each
%   annotation (qel_annot_recording) as an event: type its description,
%   value [], sample 1-based from the recording's first sample, offset 0,
%   duration in samples.

  ev = struct ('type', {}, 'value', {}, 'sample', {});
  digital = find (strcmp (hdr.chantype, 'digital trigger'));
  other = find (strcmp (hdr.chantype, 'other trigger'));
  analog = find (strcmp (hdr.chantype, 'analog trigger'));
  if isempty (digital) && isempty (other) && isempty (analog)
    digital = find (ismember (hdr.label, {'STI 014', 'STI 015', 'STI 016'}));
  end
  groups = {digital, 'digital'; other, 'other'; analog, 'analog'};
  for g = 1:3
    idx = reshape (sort (groups{g, 1}), 1, []);
    if isempty (idx) || R.n_times == 0
      continue;
    end
    dat = qel_raw_data (R, idx, 0, R.n_times, 'double');
    found = qel_ft_trigger (dat, hdr.label(idx), groups{g, 2});
    if strcmp (groups{g, 2}, 'analog')
      found = [found, combined(found)]; %#ok<AGROW>
    end
    % Empty struct arrays may join to a plain [] (Octave): join only events.
    if ~isempty (found)
      ev = [ev, found]; %#ok<AGROW>
    end
  end
  found = list_events (R);
  if ~isempty (found)
    ev = [ev, found];
  end
  ev = once_each (ev);
  event = struct ('type', {ev.type}, 'value', {ev.value}, 'sample', {ev.sample}, ...
                  'offset', {[]}, 'duration', {[]});
  A = qel_annot_recording (R);
  sfreq = R.info.sfreq;
  % MNE-Python's own sample of an onset: seconds from the first sample, rounded.
  t = A.onset - R.info.first_samp / sfreq;
  s0 = round (t * sfreq);
  s1 = round ((t + A.duration) * sfreq);
  for k = 1:numel (A.onset)
    event(end + 1).type = A.description{k}; %#ok<AGROW>
    event(end).value = [];
    event(end).sample = s0(k) + 1;
    event(end).offset = 0;
    event(end).duration = s1(k) - s0(k);
  end
  if isempty (event)
    event = reshape (event, 0, 1);
    return;
  end
  [~, order] = sort ([event.sample]);
  event = reshape (event(order), [], 1);
end

function ev = list_events (R)
  % The event list of the file's first events block (as MNE-Python's
  % read_events finds it), sample 1-based from the first sample.  A named
  % code by FieldTrip's rule for the names of a FIFF event list: 'cue' is
  % type 'cue', value the code; 'resp_left' type 'resp', value 'left' (a
  % number where it is one); a code without a name is type 'trigger', as
  % FieldTrip types the events of a Neuromag .eve file.
  ev = struct ('type', {}, 'value', {}, 'sample', {});
  C = qel_tag_codes ();
  P = R.parts(1);
  b = qel_tag_find_blocks (P.T, C.FIFFB_MNE_EVENTS, 0);
  if isempty (b)
    return;
  end
  [list, names] = qel_events_block (qel_src_span (P.src), P.T, b(1), 'qel_core:badFile');
  for i = 1:size (list, 1)
    code = list(i, 3);
    hit = find (cellfun (@(c) isequal (c, code), names(:, 2)), 1);
    type = 'trigger';
    value = code;
    if ~isempty (hit)
      type = names{hit, 1};
      cut = find (type == '_');
      if ~isempty (cut)
        rest = type(cut(1) + 1:end);
        if numel (cut) > 1
          rest = rest(1:cut(2) - cut(1) - 1);
        end
        value = str2double (rest);
        if ~isreal (value) || ~isfinite (value)
          value = rest;
        end
        type = type(1:cut(1) - 1);
      end
    end
    ev(end + 1).type = type; %#ok<AGROW>
    ev(end).value = value;
    ev(end).sample = list(i, 1) - R.info.first_samp + 1;
  end
end

function T = combined (ev)
  % The analog bits STI001..STI008 of one moment, a sample's tolerance.
  T = struct ('type', {}, 'value', {}, 'sample', {});
  names = {'STI001', 'STI002', 'STI003', 'STI004', 'STI005', 'STI006', 'STI007', 'STI008'};
  [is_bit, bit] = ismember ({ev.type}, names);
  ev = ev(is_bit);
  if isempty (ev)
    return;
  end
  bit = bit(is_bit);
  smp = [ev.sample];
  at = unique (smp);
  i = 1;
  while i <= numel (at)
    in = smp >= at(i) & smp <= at(i) + 1;
    T(end + 1).type = 'Trigger'; %#ok<AGROW>
    T(end).value = sum (2 .^ (unique (bit(in)) - 1));
    T(end).sample = at(i);
    i = i + sum (at >= at(i) & at <= at(i) + 1);
  end
end

function ev = once_each (ev)
  % Events of one type at one sample, kept once (the first).
  if isempty (ev)
    return;
  end
  key = strcat ({ev.type}, '@', cellfun (@(s) sprintf ('%d', s), {ev.sample}, 'UniformOutput', false));
  [~, first] = unique (key, 'first');
  ev = ev(sort (first));
end
