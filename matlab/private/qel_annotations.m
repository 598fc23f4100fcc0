function A = qel_annotations (varargin)
%QEL_ANNOTATIONS  Annotations of a FIFF file, as MNE-Python forms them.
%
%   A = qel_annotations (src, T)
%     The first annotation block (FIFFB_MNE_ANNOTATIONS) of a walked file,
%     as mne.read_annotations gives it: sorted by onset, then duration.
%     Empty annotations (orig_time []) when the file has no such block.
%   A = qel_annotations (R)
%     The annotations of a recording from qel_recording with its raw
%     layout, as read_raw_fif(F).annotations gives them: those of the first
%     part, cropped to the data and moved to its time base, and one
%     BAD_ACQ_SKIP per data skip of every part.
%
%   A.onset, A.duration: 1 x n double (s); A.description, A.ch_names: 1 x n
%   cells (of char, of 1 x k cells of char); A.orig_time: [secs, usecs]
%   (0 <= usecs < 1e6) or [] for none.  A.found: whether a block was read.

  if nargin == 1
    A = of_recording (varargin{1});
  else
    [A, us] = of_block (varargin{1}, varargin{2});
    A.orig_time = stamp (us);
  end
end

function A = of_recording (R)
  P = R.parts(1);
  info = R.info;
  sfreq = info.sfreq;
  meas_us = [];
  if ~isempty (info.meas_date)
    meas_us = info.meas_date(1) * 1e6 + info.meas_date(2);
  end
  [A, orig_us] = of_block (P.src, P.T);
  n_times = R.n_times;
  first_time = info.first_samp / sfreq;

  if A.found
    if isempty (meas_us)
      if ~isempty (orig_us)
        error ('qel_core:badFile', ['the annotations of %s have an orig_time but the ', ...
               'measurement has no date (MNE-Python refuses such a file)'], P.src.name);
      end
      % Without a date the onsets count from FIFF_FIRST_SAMPLE as written.
      A.onset = A.onset - tag_first_samp (P) / sfreq;
    end
    A = prune_ch_names (A, info.ch_names, P.src.name);
    span = (n_times - 1) / sfreq + 1 / sfreq;
    if isempty (orig_us)
      A = crop (A, 0, 0, half_even_us (span));
      A.onset = A.onset + first_time;
    else
      tmin = meas_us + td_us (first_time);
      A = crop (A, orig_us, tmin, tmin + td_us (span));
      A.onset = A.onset - (meas_us - orig_us) / 1e6;
    end
  end

  % One BAD_ACQ_SKIP per skip: onset and duration in samples of the part's
  % own first sample, over the sampling frequency.
  on = zeros (1, 0);
  du = zeros (1, 0);
  for j = 1:numel (R.parts)
    L = R.parts(j).L;
    s = L.pos < 0;
    start = L.first_samp + L.bounds([s, false]);
    stop = L.first_samp + L.bounds([false, s]) - 1;
    on = [on, start / sfreq];
    du = [du, (stop - start + 1) / sfreq];
  end
  if ~isempty (on)
    k = numel (A.onset);
    A.onset = [A.onset, on];
    A.duration = [A.duration, du];
    A.description = [A.description, repmat({'BAD_ACQ_SKIP'}, 1, numel (on))];
    A.ch_names = [A.ch_names, repmat({cell(1, 0)}, 1, numel (on))];
    A = sort_annot (A);
  end
  A.orig_time = stamp (meas_us);
end

function [A, orig_us] = of_block (src, T)
  A = struct ('onset', zeros (1, 0), 'duration', zeros (1, 0), 'description', {cell(1, 0)}, ...
              'orig_time', [], 'ch_names', {cell(1, 0)}, 'found', false);
  orig_us = [];
  C = qel_codes ();
  b = qel_find_blocks (T, C.FIFFB_MNE_ANNOTATIONS, 0);
  if isempty (b)
    return;
  end
  b = b(1);
  A.found = true;
  d = qel_dir (T, b);
  if isempty (d)
    return;
  end
  V = qel_span (src, T, d(1), d(end));
  onset = [];
  dur = [];
  desc = cell (1, 0);
  chn = [];
  for i = d
    switch T.kind(i)
      case C.FIFF_MNE_BASELINE_MIN         % onsets
        onset = float_tag (V, T, i);
      case C.FIFF_MNE_BASELINE_MAX         % ends
        if isempty (onset)
          onset = single (zeros (0, 1));
        end
        e = float_tag (V, T, i);
        if numel (e) ~= numel (onset)
          error ('qel_core:badFile', 'the annotations at byte %d of %s have %d ends for %d onsets', ...
                 T.pos(i), src.name, numel (e), numel (onset));
        end
        if ~strcmp (class (e), class (onset))
          e = double (e);
          onset = double (onset);
        end
        dur = e - onset;                   % in the file's float, as MNE subtracts
      case C.FIFF_COMMENT                  % descriptions
        desc = name_list (qel_tag (V, T, i, 'text'));
      case C.FIFF_MEAS_DATE                % orig_time
        orig_us = orig_time_of (V, T, i);
      case C.FIFF_MNE_EPOCHS_DROP_LOG      % channel names
        chn = qel_annot_name_lists (qel_tag (V, T, i, 'text'), ...
                                    sprintf ('the annotation channels at byte %d of %s', T.pos(i), src.name));
    end
  end
  n = numel (onset);
  if isempty (dur)
    dur = zeros (0, 1);
  end
  if numel (dur) ~= n || numel (desc) ~= n
    error ('qel_core:badFile', 'the annotations of %s have %d onsets, %d durations and %d descriptions', ...
           src.name, n, numel (dur), numel (desc));
  end
  if isempty (chn)
    chn = repmat ({cell(1, 0)}, 1, n);
  elseif numel (chn) ~= n
    error ('qel_core:badFile', 'the annotations of %s have %d onsets and %d channel lists', ...
           src.name, n, numel (chn));
  end
  A.onset = reshape (double (onset), 1, []);
  A.duration = reshape (double (dur), 1, []);
  A.description = desc;
  A.ch_names = chn;
  A = sort_annot (A);
end

function v = float_tag (V, T, i)
  % The values of a float (or double) tag in its own class, as MNE keeps them.
  C = qel_codes ();
  if T.size(i) < 4 && T.type(i) ~= C.FIFFT_DOUBLE
    v = single (zeros (0, 1));               % too short to hold a value of any type
    return;
  end
  if T.type(i) ~= C.FIFFT_FLOAT && T.type(i) ~= C.FIFFT_DOUBLE
    error ('qel_core:badFile', 'the annotation times at byte %d of %s have type %d, not float', ...
           T.pos(i), V.src.name, T.type(i));
  end
  v = qel_tag (V, T, i, 'values');
end

function us = orig_time_of (V, T, i)
  C = qel_codes ();
  x = [];
  if T.size(i) >= 4 && any (T.type(i) == [C.FIFFT_DOUBLE, C.FIFFT_FLOAT, C.FIFFT_INT])
    x = double (qel_tag (V, T, i, 'values'));
  end
  if numel (x) == 1
    % The old form, seconds as one number: whole seconds and microseconds
    % rounded half to even.
    ip = fix (x);
    us = ip * 1e6 + round_even ((x - ip) * 1e6);
  elseif numel (x) >= 2
    us = fix (x(1)) * 1e6 + fix (x(2));
  else
    error ('qel_core:badFile', 'the annotations'' orig_time at byte %d of %s holds %d values', ...
           T.pos(i), V.src.name, numel (x));
  end
  if ~isfinite (us)
    error ('qel_core:badFile', 'the annotations'' orig_time at byte %d of %s is not finite', ...
           T.pos(i), V.src.name);
  end
end

function c = name_list (s)
  % A colon-separated list; {COLON} stands for a colon inside a name.
  if isempty (s)
    c = cell (1, 0);
    return;
  end
  cut = [0, find(s == ':'), numel(s) + 1];
  c = cell (1, numel (cut) - 1);
  for j = 1:numel (c)
    c{j} = strrep (s(cut(j) + 1:cut(j + 1) - 1), '{COLON}', ':');
  end
end

function A = sort_annot (A)
  % By onset, then duration, then position, as Annotations._sort does.
  n = numel (A.onset);
  if n < 2
    return;
  end
  [~, order] = sortrows ([A.onset(:), A.duration(:), (1:n)']);
  order = order.';
  A.onset = A.onset(order);
  A.duration = A.duration(order);
  A.description = A.description(order);
  A.ch_names = A.ch_names(order);
end

function A = prune_ch_names (A, names, file)
  for j = 1:numel (A.ch_names)
    c = A.ch_names{j};
    miss = find (~ismember (c, names), 1);
    if ~isempty (miss)
      error ('qel_core:badFile', 'an annotation of %s names channel ''%s'', which the recording does not have', ...
             file, c{miss});
    end
  end
end

function A = crop (A, offset, tmin, tmax)
  % Annotations.crop on microsecond times, as datetime and timedelta hold
  % them: keep what overlaps [tmin, tmax], clip it, onsets rounded to the
  % microsecond.
  n = numel (A.onset);
  if n == 0
    return;
  end
  dur = A.duration;
  dur(isnan (dur)) = 0;
  on = offset + td_us (A.onset);
  off = on + td_us (dur);
  keep = ~(on > tmax | off < tmin);
  cl = on < tmin;
  cr = off > tmax;
  on(cl) = tmin;
  off(cr) = tmax;
  clip = cl | cr;
  dur(clip) = (off(clip) - on(clip)) / 1e6;
  A.onset = (on(keep) - offset) / 1e6;
  A.duration = dur(keep);
  A.description = A.description(keep);
  A.ch_names = A.ch_names(keep);
end

function us = td_us (s)
  % Microseconds of timedelta(seconds=s): whole seconds exactly, the
  % fraction times 1e6 rounded half to even.
  ip = fix (s);
  us = ip * 1e6 + round_even ((s - ip) * 1e6);
end

function us = half_even_us (s)
  % A float time given to _handle_meas_date: the same rounding.
  us = td_us (s);
end

function r = round_even (x)
  r = round (x);
  tie = abs (x - fix (x)) == 0.5;
  r(tie) = 2 * round (x(tie) / 2);
end

function fs = tag_first_samp (P)
  % FIFF_FIRST_SAMPLE as written (before an initial skip moves it).
  C = qel_codes ();
  fs = 0;
  rb = qel_raw_block (P.T, P.meas);
  d = qel_dir (P.T, rb);
  if ~isempty (d) && P.T.kind(d(1)) == C.FIFF_FIRST_SAMPLE
    fs = qel_tag (qel_span (P.src), P.T, d(1), 'count');
  end
end

function t = stamp (us)
  if isempty (us)
    t = [];
  else
    s = floor (us / 1e6);
    t = [s, us - s * 1e6];
  end
end
