function qel_write_annotations (F, A, varargin)
%QEL_WRITE_ANNOTATIONS  Write annotations as an annotation file (-annot.fif), as Annotations.save does.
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
%   the machine id (as its, no closing tag).  qel_read_annotations and
%   mne.read_annotations read it back.  A name that does not end in
%   -annot.fif, -annot.fif.gz, _annot.fif or _annot.fif.gz is a
%   qel_core:fileName warning, as MNE-Python warns; .txt and .csv (text
%   forms of Annotations.save) are qel_core:unsupported.  Malformed
%   annotations are qel_core:badArgument before any file is made.  An
%   existing file is kept unless 'overwrite' is true.
%
%   Example:
%     A = qel_read_annotations ('run01_raw.fif');
%     qel_write_annotations ('run01-annot.fif', A);
%
%   See also QEL_READ_ANNOTATIONS, QEL_WRITE_RAW.

  try
    usage = 'usage: qel_write_annotations (F, A, ''overwrite'', false)';
    if nargin < 2
      error ('qel_core:badArgument', 'qel_write_annotations: %s (%d inputs given)', usage, nargin);
    end
    opt = qel_opt_parse (struct ('overwrite', false), varargin, usage);
    overwrite = qel_opt_flag (opt.overwrite, 'overwrite');
    if ~ischar (F) || isempty (F) || size (F, 1) ~= 1
      error ('qel_core:badArgument', 'F must be a file name');
    end
    [~, ~, ext] = fileparts (F);
    if any (strcmpi (ext, {'.txt', '.csv'}))
      error ('qel_core:unsupported', '%s: annotations are written as FIFF (-annot.fif); not as %s text', F, ext);
    end
    A = qel_annot_sort (qel_annot_check (A, 'A'));
    qel_out_fif_name (F, 'annotations', {'-annot.fif', '-annot.fif.gz', '_annot.fif', '_annot.fif.gz'});
    qel_out_set ({F}, overwrite, @(W, k) write_file (W, A));
  catch err
    qel_err_rethrow (err, 'qel_write_annotations');
  end
end

function write_file (W, A)
  qel_out_fiff (W, 'start');
  qel_annot_write (W, A, true);                % and no closing tag, as Annotations.save
end
