function qel_write_evoked (F, evk, varargin)
%QEL_WRITE_EVOKED  Write evoked data sets as a FIFF evoked file (-ave.fif).
%
%   qel_write_evoked (F, evk)
%   qel_write_evoked (F, evk, 'overwrite', true, 'on_mismatch', 'warn')
%
%   evk is one evoked set or a struct array of them, as qel_read_evoked or
%   qel_average gives them: comment, nave (a positive whole number), kind
%   ('average' or 'standard_error'), first and last (sample numbers of the
%   first and last time), times (1 x ntimes seconds, 1 / sfreq apart;
%   times(1) x sfreq rounds to first, and last is first + ntimes - 1), data
%   (nchan x ntimes, SI units; complex data are written as complex) and
%   info.  Each set's info gives its channels' cal (the data are stored
%   over it); only the first set's info is written.  An optional field baseline,
%   [bmin, bmax] in seconds (-Inf and Inf for the first and last time), is
%   stored as the baseline the data were corrected for ([] or no field:
%   none): qel_average keeps the epochs' baseline in it, as
%   Epochs.average () does, and qel_read_evoked the one a file stores, so
%   that a set read and written again keeps it.
%
%   The file is what MNE-Python's mne.write_evokeds (F, evokeds,
%   on_mismatch=..., overwrite=...) writes, byte for byte but for the
%   machine identifier of the file and block ids: the first set's info
%   (see qel_write_raw for what is written of it) and each set's comment,
%   times, baseline, kind, nave and data (over each channel's cal, as
%   single).  A name ending in .gz is compressed.  A name that does not end
%   in -ave.fif, -ave.fif.gz, _ave.fif or _ave.fif.gz gets the warning
%   qel_core:fileName, as MNE-Python warns.
%
%   Options (name-value pairs), as mne.write_evokeds takes them:
%     'overwrite'    replace an existing F (default false: it is kept,
%                    qel_core:fileExists)
%     'on_mismatch'  'raise' (default), 'warn' or 'ignore': what a set
%                    whose info.dev_head_t differs from the first set's
%                    gives: the error qel_core:infoMismatch, the warning
%                    qel_core:devHeadDiffers, or nothing.  A set whose channel
%                    count, channel names or bad channels (as sets),
%                    sampling frequency or projectors differ from the
%                    first's is always qel_core:infoMismatch.
%
%   Everything is checked before the file is made, and the file is written
%   under a temporary name in F's folder and renamed at the end: on any
%   error F is as it was.  Unlike mne.write_evokeds, which rounds a nave
%   that is not whole (with a warning), such a nave is qel_core:badValue,
%   as is a comment character beyond Latin-1.
%
%   The files are put in place as qel_write_raw tells: checked on disk
%   (a short file is qel_core:writeFailed), all or none, a name taken
%   meanwhile kept, a symbolic link written through, permission bits kept.
%
%   Example:
%     ep = qel_epochs ('run01_raw.fif', qel_find_events ('run01_raw.fif'), -0.2, 0.5);
%     evk = qel_average (ep, 'by_event_type', true);
%     qel_write_evoked ('run01-ave.fif', evk);
%
%   See also QEL_READ_EVOKED, QEL_AVERAGE, QEL_WRITE_RAW.

  try
    usage = 'usage: qel_write_evoked (F, evk, ''overwrite'', false, ''on_mismatch'', ''raise'')';
    if nargin < 2
      error ('qel_core:badArgument', 'qel_write_evoked: %s (%d inputs given)', usage, nargin);
    end
    opt = qel_opt_parse (struct ('overwrite', false, 'on_mismatch', 'raise'), varargin, usage);
    opt.overwrite = qel_opt_flag (opt.overwrite, 'overwrite');
    opt.on_mismatch = qel_opt_choice (opt.on_mismatch, 'on_mismatch', {'raise', 'warn', 'ignore'});
    if ~ischar (F) || isempty (F) || size (F, 1) ~= 1
      error ('qel_core:badArgument', 'F must be a file name');
    end

    P = qel_evoked_write_plan (evk, opt.on_mismatch);
    ends = {'-ave.fif', '-ave.fif.gz', '_ave.fif', '_ave.fif.gz'};
    if ~any (cellfun (@(s) numel (F) >= numel (s) && strcmp (F(end - numel (s) + 1:end), s), ends))
      qel_err_warn ('qel_core:fileName', ['the name %s does not end in -ave.fif, -ave.fif.gz, _ave.fif or ', ...
                '_ave.fif.gz, as MNE-Python names evoked files'], F);
    end
    for k = 1:numel (P.warnings)
      qel_err_warn ('qel_core:devHeadDiffers', '%s', P.warnings{k});
    end
    qel_out_set ({F}, opt.overwrite, @(W, k) qel_evoked_write (W, P));
  catch err
    qel_err_rethrow (err, 'qel_write_evoked');
  end
end
