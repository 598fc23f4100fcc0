function qel_write_annotations (F, A, varargin)
%QEL_WRITE_ANNOTATIONS  Write annotations as an annotation file (-annot.fif, .txt or .csv), as Annotations.save does.
%
%   qel_write_annotations (F, A)
%   qel_write_annotations (F, A, 'overwrite', true)
%
%   A has onset, duration (s), description, ch_names and orig_time, as
%   qel_read_annotations gives them; they are written in MNE-Python's
%   order (by onset, then duration), as an Annotations object holds them.
%   The file (.fif, .fif.gz) holds the file's opening tags and one
%   annotation block: onsets and ends as float32, the descriptions as one
%   list, orig_time as two doubles when there is one, the channel lists
%   as JSON when one of them names a channel; MNE-Python's bytes but for
%   the machine id (as its, no closing tag).  A name ending in .txt or
%   .csv is written as text, as Annotations.save writes it:
%
%     .txt  '# MNE-Annotations', '# orig_time : 2001-09-09 01:46:40.250000'
%           (when there is one), '# onset, duration, description' (and
%           ', ch_names' when one names a channel), then per annotation
%           onset (s), duration, description and the colon-joined channels
%           ({COLON} a colon in a name), floats as Python writes them.
%           Text with a comma, a #, a line break, a space at either end
%           or beyond ASCII, and one annotation limited to channels, are
%           qel_core:badArgument: MNE-Python's reader would give other
%           text or fail.  orig_time always has its microseconds (MNE
%           writes none for a whole second, and then reads no orig_time).
%     .csv  'onset,duration,description[,ch_names]', each onset the time
%           orig_time (1970-01-01 without one) plus the onset, with
%           microseconds or milliseconds as pandas writes a column of
%           times (with the fraction where pandas would drop it, and MNE
%           then read no orig_time); text quoted as Python's csv module
%           quotes (a carriage return too).  Read back, orig_time is the
%           first onset's time.  No annotations is qel_core:badArgument
%           (MNE-Python cannot read a .csv file of none).
%
%   Text beyond ASCII is UTF-8 in .csv.  qel_read_annotations and
%   mne.read_annotations read every form back.  Any other name that does
%   not end in -annot.fif, -annot.fif.gz, _annot.fif or _annot.fif.gz is
%   a qel_core:fileName warning, as MNE-Python warns.  Malformed
%   annotations are qel_core:badArgument before any file is made.  An
%   existing file is kept unless 'overwrite' is true.
%
%   Example:
%     A = qel_read_annotations ('run01_raw.fif');
%     qel_write_annotations ('run01-annot.fif', A);
%     qel_write_annotations ('run01-annot.txt', A);
%
%   See also QEL_READ_ANNOTATIONS, QEL_WRITE_RAW.

  try
    usage = 'usage: qel_write_annotations (F, A, ''overwrite'', false)';
    overwrite = qel_opt_overwrite (nargin, varargin, usage, 'qel_write_annotations', F);
    A = qel_annot_sort (qel_annot_check (A, 'A'));
    [~, ~, ext] = fileparts (F);
    if any (strcmpi (ext, {'.txt', '.csv'}))
      bytes = qel_annot_text (A, lower (ext(2:end)), 'A');
      qel_out_set ({F}, overwrite, @(W, k) qel_out_count (W, fwrite (W.fid, bytes, 'uint8'), numel (bytes)));
      return;
    end
    qel_out_fif_name (F, 'annotations', {'-annot.fif', '-annot.fif.gz', '_annot.fif', '_annot.fif.gz', '.txt', '.csv'});
    qel_out_set ({F}, overwrite, @(W, k) write_file (W, A));
  catch err
    qel_err_rethrow (err, 'qel_write_annotations');
  end
end

function write_file (W, A)
  qel_out_fiff (W, 'start');
  qel_annot_write (W, A, true);                % and no closing tag, as Annotations.save
end
