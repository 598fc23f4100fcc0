function A = qel_read_annotations (F, varargin)
%QEL_READ_ANNOTATIONS  Read the annotations of a FIFF file.
%
%   A = qel_read_annotations (F)
%
%   F is a file name (.fif, or .fif.gz) or the bytes of a FIFF file as a
%   uint8 vector: a raw recording (a split one from its first part), an
%   annotation file (-annot.fif) or an epochs file; or the name of a text
%   file that Annotations.save writes (.txt, .csv).  A has the fields
%
%     onset        1 x n, seconds
%     duration     1 x n, seconds
%     description  1 x n cell of char
%     ch_names     1 x n cell, each the 1 x k cell of channel names an
%                  annotation is limited to (empty: all channels)
%     orig_time    [secs, usecs] of the time the onsets count from, or []
%
%   For a raw recording A is what MNE-Python's
%   read_raw_fif(F, allow_maxshield=True).annotations gives: the
%   annotations stored with the first part, limited to the recording's time
%   span, with onsets in MNE's time base (from orig_time, the measurement
%   date, so that the first sample lies at first_samp / sfreq), and one
%   'BAD_ACQ_SKIP' annotation per data skip of every part.  Onsets and
%   durations are the file's 32-bit floats widened, the durations formed in
%   32 bits (end - onset) and the onsets kept to the microsecond, exactly as
%   MNE forms them.  For any other file A is what mne.read_annotations(F)
%   gives; a file without an annotation block is a qel_core:noAnnotations
%   error.  A .txt file gives orig_time from its '# orig_time : ' line (a
%   time without microseconds too), the onsets in seconds as written, the
%   descriptions and channels trimmed of spaces; a .csv file gives the
%   first onset's time as orig_time and the onsets as the seconds from it,
%   as mne.read_annotations does (no rows: no annotations, no orig_time).
%   Text is the file's bytes, as for FIFF.  A malformed line is
%   qel_core:badFile.  Annotations are sorted by onset, then duration
%   (NaN last), then place, as Annotations._sort sorts them (after the
%   crop too).
%
%   Example:
%     A = qel_read_annotations ('run01_raw.fif');
%     bad = strncmpi (A.description, 'bad', 3);
%
%   See also QEL_READ_RAW, QEL_EPOCHS.

  try
    if nargin ~= 1
      error ('qel_core:badArgument', 'qel_read_annotations: usage: A = qel_read_annotations (F) (%d inputs given)', nargin);
    end
    if ischar (F) && size (F, 1) == 1 && numel (F) > 4 && any (strcmpi (F(end - 3:end), {'.txt', '.csv'}))
      A = qel_annot_text_read (F, lower (F(end - 2:end)));
      return;
    end
    src = qel_src_open (F);
    try
      T = qel_src_tags (src);
      C = qel_tag_codes ();
      meas = qel_tag_find_blocks (T, C.FIFFB_MEAS, 0);
      has_raw = ~isempty (meas) && ~isempty (qel_tag_find_blocks (T, C.FIFFB_MEAS_INFO, meas(1))) ...
                && ~isempty (qel_raw_block (T, meas(1)));
    catch err
      qel_src_close (src);
      rethrow (err);
    end
    if has_raw
      % The recording takes the source and its tags over: one open, one walk.
      R = qel_raw_open (F, 'raw', src, T);
      closer = onCleanup (@() qel_raw_close (R));
      A = qel_annot_recording (R);
    else
      closer = onCleanup (@() qel_src_close (src));
      b = qel_tag_find_blocks (T, C.FIFFB_MNE_ANNOTATIONS, 0);
      if isempty (b)
        error ('qel_core:noAnnotations', '%s holds no annotation block and no raw data', src.name);
      end
      A = qel_annot_block (src, T, b(1));
    end
  catch err
    qel_err_rethrow (err, 'qel_read_annotations');
  end
end
