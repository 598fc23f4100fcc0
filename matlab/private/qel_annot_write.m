function qel_annot_write (W, A, always)
%QEL_ANNOT_WRITE  An annotation block as MNE-Python writes one.
%
%   qel_annot_write (W, A): A as qel_read_annotations gives it (onset,
%   duration, description, ch_names, orig_time).  Nothing for none (MNE
%   writes no empty block in a recording or epochs file).
%   qel_annot_write (W, A, true): the block even for none, as
%   Annotations.save writes an annotation file: its onsets and ends as
%   float tags of no values.  The onsets and ends (onset + duration, added
%   in double) as single, the descriptions as one colon-joined list (a
%   colon in one written as {COLON}), orig_time as two doubles [secs,
%   usecs] when there is one, and the channel lists as JSON only when one
%   of them names a channel.  Check A first with
%   qel_annot_check.
  n = numel (A.onset);
  if n == 0 && (nargin < 3 || ~always)
    return;
  end
  C = qel_tag_codes ();
  onset = reshape (double (A.onset), [], 1);
  ends = onset + reshape (double (A.duration), [], 1);
  qel_out_block (W, C.FIFFB_MNE_ANNOTATIONS, 'start');
  % qel_out_tag: a tag of no values too, where qel_out_float writes none.
  qel_out_tag (W, C.FIFF_MNE_BASELINE_MIN, C.FIFFT_FLOAT, onset, 'float32', 4);
  qel_out_tag (W, C.FIFF_MNE_BASELINE_MAX, C.FIFFT_FLOAT, ends, 'float32', 4);
  desc = strrep (A.description, ':', '{COLON}');
  text = strjoin (reshape (desc, 1, []), ':');
  qel_out_string (W, C.FIFF_COMMENT, text);
  if ~isempty (A.orig_time)
    qel_out_float (W, C.FIFF_MEAS_DATE, A.orig_time(1:2), 'double');
  end
  if ~all (cellfun ('isempty', A.ch_names))
    % json.dumps of a tuple of tuples of str.
    qel_out_string (W, C.FIFF_MNE_EPOCHS_DROP_LOG, qel_json_encode (A.ch_names));
  end
  qel_out_block (W, C.FIFFB_MNE_ANNOTATIONS, 'end');
end
