function qel_write_epochs (F, ep, varargin)
%QEL_WRITE_EPOCHS  Write epochs as a FIFF epochs file (-epo.fif), split
%  into parts when large.
%
%   qel_write_epochs (F, ep)
%   qel_write_epochs (F, ep, 'fmt', 'double', 'split_size', '100MB', ...
%                     'split_naming', 'bids', 'overwrite', true)
%
%   ep is a struct as qel_epochs or qel_read_epochs gives it: data
%   (channels x times x epochs, SI units, real or complex), times, events
%   (a row per epoch), event_id, selection, drop_log, baseline and info.
%   The file is what MNE-Python's Epochs.save (F, ...) writes of those
%   epochs, byte for byte but for the machine identifier of the file and
%   block ids.  Fields ep may carry too, written as Epochs.save writes
%   them: annotations (as qel_read_annotations gives them: the raw's,
%   which mne.Epochs keeps), reject and flat (structs of thresholds by
%   channel type, as qel_epochs takes them), reject_tmin, reject_tmax, and
%   raw_sfreq (the raw's sampling rate, default info.sfreq).  A name ending
%   in .gz is compressed.
%
%   Options (name-value pairs), as Epochs.save takes them:
%     'fmt'           'single' (default) or 'double': 32- or 64-bit
%                     samples (complex data as pairs of them)
%     'split_size'    the most bytes of one file: a whole number, or text
%                     such as '2GB' (default) or '100MB', at most 2 GB; a
%                     larger set is split by epochs into parts F, then
%                     F's name with -1, -2, ... before its extension
%     'split_naming'  'neuromag' (default: run-epo.fif, run-epo-1.fif) or
%                     'bids' (run_split-01_epo.fif)
%     'overwrite'     replace existing files (default false: an existing
%                     file is qel_core:fileExists)
%
%   A name not ending with -epo.fif or _epo.fif (or .gz) is warned of
%   (qel_core:fileName), as Epochs.save warns.  Every part is written
%   under a temporary name in F's folder and renamed only when all are
%   written: on any error no file is left or changed.
%
%   The files are put in place as qel_write_raw tells: checked on disk
%   (a short file is qel_core:writeFailed), all or none, a name taken
%   meanwhile kept, a symbolic link written through, permission bits kept.
%
%   Unlike Epochs.save: epochs with no epoch left are qel_core:noEpochs
%   (Epochs.save writes a file that read_epochs cannot read); event names
%   may not hold ':' or ';' (the file parts names by them); an existing
%   later part is qel_core:fileExists without 'overwrite' too.  As
%   Epochs.save does, the number of parts comes from an estimate of each
%   part's size that counts the info as MNE-Python holds it in memory;
%   ours is a fit of that count, so for a set within a few kB of a part's
%   limit the parts may differ from MNE-Python's.

%   Example:
%     ev = qel_find_events ('run01_raw.fif');
%     ep = qel_epochs ('run01_raw.fif', ev, -0.2, 0.5, 'event_id', {'left', 1; 'right', 2});
%     qel_write_epochs ('run01-epo.fif', ep);
%
%   See also QEL_EPOCHS, QEL_READ_EPOCHS, QEL_WRITE_RAW.

  try
    usage = ['usage: qel_write_epochs (F, ep, ''fmt'', ''single'', ''split_size'', ''2GB'', ', ...
             '''split_naming'', ''neuromag'', ''overwrite'', false)'];
    if nargin < 2
      error ('qel_core:badArgument', 'qel_write_epochs: %s (%d inputs given)', usage, nargin);
    end
    opt = struct ('fmt', 'single', 'split_size', '2GB', 'split_naming', 'neuromag', 'overwrite', false);
    opt = qel_opt_parse (opt, varargin, usage);
    opt.overwrite = qel_opt_flag (opt.overwrite, 'overwrite');
    opt.fmt = qel_opt_choice (opt.fmt, 'fmt', {'single', 'double'});
    opt.split_naming = qel_opt_choice (opt.split_naming, 'split_naming', {'neuromag', 'bids'});
    opt.split_size_given = opt.split_size;
    opt.split_size = qel_out_split_size (opt.split_size);
    if ~ischar (F) || isempty (F) || size (F, 1) ~= 1
      error ('qel_core:badArgument', 'F must be a file name');
    end

    if isempty (regexp (F, '[-_]epo\.fif(\.gz)?$', 'once'))
      qel_err_warn ('qel_core:fileName', ['%s does not end with -epo.fif, -epo.fif.gz, _epo.fif or _epo.fif.gz, ', ...
                'as MNE-Python names epochs files (it warns of it too)'], F);
    end
    P = qel_epo_write_plan (F, ep, opt);
    names = {P.parts.name};
    for p = 1:numel (names)
      if exist (names{p}, 'file') && ~opt.overwrite
        error ('qel_core:fileExists', '%s exists; pass ''overwrite'', true to replace it', names{p});
      end
    end
    qel_out_set (names, opt.overwrite, @(W, p) qel_epo_write (W, P, p));
  catch err
    qel_err_rethrow (err, 'qel_write_epochs');
  end
end
