function [A, orig_us] = qel_annot_block (src, T, b)
%QEL_ANNOT_BLOCK  The annotations of one annotation block of a walked file.
%
%   [A, orig_us] = qel_annot_block (src, T, b)
%
%   b is a FIFFB_MNE_ANNOTATIONS block of T (src's tags); A is what
%   mne.read_annotations gives for it: A.onset, A.duration (1 x n double,
%   s), A.description (1 x n cell of char), A.ch_names (1 x n cell of
%   1 x k cells of char) and A.orig_time ([secs, usecs], 0 <= usecs < 1e6,
%   or [] for none), sorted by onset, then duration.  orig_us is orig_time
%   in microseconds as read ([] for none), for a recording to crop by.

  C = qel_tag_codes ();
  A = struct ('onset', zeros (1, 0), 'duration', zeros (1, 0), 'description', {cell(1, 0)}, ...
              'ch_names', {cell(1, 0)}, 'orig_time', []);
  orig_us = [];
  d = qel_tag_dir (T, b);
  if isempty (d)
    return;
  end
  V = qel_src_span (src, T, d(1), d(end));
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
        desc = descriptions (qel_tag_read (V, T, i, 'text'));
      case C.FIFF_MEAS_DATE                % orig_time
        orig_us = orig_time_of (V, T, i);
      case C.FIFF_MNE_EPOCHS_DROP_LOG      % channel names
        chn = qel_json_decode_names (qel_tag_read (V, T, i, 'text'), ...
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
  A = qel_annot_sort (A);
  if ~isempty (orig_us)
    s = floor (orig_us / 1e6);
    A.orig_time = [s, orig_us - s * 1e6];
  end
end

function v = float_tag (V, T, i)
  % The values of a float (or double) tag in its own class, as MNE keeps them.
  C = qel_tag_codes ();
  if T.size(i) < 4 && T.type(i) ~= C.FIFFT_DOUBLE
    v = single (zeros (0, 1));               % too short to hold a value of any type
    return;
  end
  if T.type(i) ~= C.FIFFT_FLOAT && T.type(i) ~= C.FIFFT_DOUBLE
    error ('qel_core:badFile', 'the annotation times at byte %d of %s have type %d, not float', ...
           T.pos(i), V.src.name, T.type(i));
  end
  v = qel_tag_read (V, T, i, 'values');
end

function us = orig_time_of (V, T, i)
  C = qel_tag_codes ();
  x = [];
  if T.size(i) >= 4 && any (T.type(i) == [C.FIFFT_DOUBLE, C.FIFFT_FLOAT, C.FIFFT_INT])
    x = double (qel_tag_read (V, T, i, 'values'));
  end
  if numel (x) == 1
    % The old form, seconds as one number: whole seconds and microseconds
    % rounded half to even.
    ip = fix (x);
    us = ip * 1e6 + qel_tag_round_even ((x - ip) * 1e6);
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

function c = descriptions (s)
  % A colon-separated list, none when empty; {COLON} stands for a colon
  % inside a name.  NULs that end a name go, as they do in MNE-Python's
  % numpy string array of descriptions.
  c = cell (1, 0);
  if isempty (s)
    return;
  end
  c = strrep (qel_tag_split_names (s), '{COLON}', ':');
  if ~any (s == char (0))
    return;
  end
  for j = find (cellfun (@(x) ~isempty (x) && x(end) == char (0), c))
    c{j} = c{j}(1:find (c{j} ~= char (0), 1, 'last'));
  end
end
