function A = qel_annot_recording (R)
%QEL_ANNOT_RECORDING  The annotations of a recording, as MNE-Python forms them.
%
%   A = qel_annot_recording (R)
%
%   R is from qel_raw_open with its raw layout (or qel_raw_source: then A
%   is the struct's annotations); A is what
%   read_raw_fif(F).annotations gives: the first annotation block of the
%   first part (see qel_annot_block for the fields), cropped to the data
%   and moved to its time base, and one BAD_ACQ_SKIP per data skip of
%   every part, sorted by onset, then duration.  A.orig_time is the
%   measurement date ([] for none).

  if isfield (R, 'mem')
    A = R.mem.annotations;          % a raw struct's, as they are (qel_raw_source)
    return;
  end
  C = qel_tag_codes ();
  P = R.parts(1);
  info = R.info;
  sfreq = info.sfreq;
  meas_us = [];
  if ~isempty (info.meas_date)
    meas_us = info.meas_date(1) * 1e6 + info.meas_date(2);
  end
  b = qel_tag_find_blocks (P.T, C.FIFFB_MNE_ANNOTATIONS, 0);
  if isempty (b)
    A = struct ('onset', zeros (1, 0), 'duration', zeros (1, 0), 'description', {cell(1, 0)}, ...
                'ch_names', {cell(1, 0)}, 'orig_time', []);
  else
    [A, orig_us] = qel_annot_block (P.src, P.T, b(1));
    if isempty (meas_us)
      if ~isempty (orig_us)
        error ('qel_core:badFile', ['the annotations of %s have an orig_time but the ', ...
               'measurement has no date (MNE-Python refuses such a file)'], P.src.name);
      end
      % Without a date the onsets count from FIFF_FIRST_SAMPLE as written.
      A.onset = A.onset - tag_first_samp (P) / sfreq;
    end
    check_ch_names (A, info.ch_names, P.src.name);
    n_times = R.n_times;
    first_time = info.first_samp / sfreq;
    span = (n_times - 1) / sfreq + 1 / sfreq;
    if isempty (orig_us)
      % A float time given to _handle_meas_date: rounded as a timedelta.
      A = qel_annot_crop (A, 0, 0, qel_annot_us (span));
      A.onset = A.onset + first_time;
    else
      tmin = meas_us + qel_annot_us (first_time);
      A = qel_annot_crop (A, orig_us, tmin, tmin + qel_annot_us (span));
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
    A.onset = [A.onset, on];
    A.duration = [A.duration, du];
    A.description = [A.description, repmat({'BAD_ACQ_SKIP'}, 1, numel(on))];
    A.ch_names = [A.ch_names, repmat({cell(1, 0)}, 1, numel(on))];
  end
  % Sorted again after the crop, skips or none: read_raw_fif adds each
  % part's skips (none too) with Annotations.append, which sorts, so ties
  % the crop makes are ordered by duration.
  A = qel_annot_sort (A);
  A.orig_time = [];
  if ~isempty (meas_us)
    s = floor (meas_us / 1e6);
    A.orig_time = [s, meas_us - s * 1e6];
  end
end

function check_ch_names (A, names, file)
  % Only the lists that name channels: ismember is slow on many empty ones.
  for j = find (~cellfun ('isempty', A.ch_names))
    c = A.ch_names{j};
    miss = find (~ismember (c, names), 1);
    if ~isempty (miss)
      error ('qel_core:badFile', 'an annotation of %s names channel ''%s'', which the recording does not have', ...
             file, qel_err_text (c{miss}));
    end
  end
end

function fs = tag_first_samp (P)
  % FIFF_FIRST_SAMPLE as written (before an initial skip moves it).
  C = qel_tag_codes ();
  fs = 0;
  rb = qel_raw_block (P.T, P.meas);
  d = qel_tag_dir (P.T, rb);
  if ~isempty (d) && P.T.kind(d(1)) == C.FIFF_FIRST_SAMPLE
    fs = qel_tag_read (qel_src_span (P.src), P.T, d(1), 'count');
  end
end
