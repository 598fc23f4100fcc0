function ep = qel_read_epochs (F, varargin)
%QEL_READ_EPOCHS  Read an epochs file (-epo.fif) in SI units.
%
%   ep = qel_read_epochs (F)
%   ep = qel_read_epochs (F, 'proj', false)
%
%   F is a file name (.fif, or .fif.gz) or the bytes of a FIFF file as a
%   uint8 vector.  A set split over several files (run-epo.fif,
%   run-epo-1.fif, ...) is read whole from its first part; unlike
%   read_epochs, a part whose measurement id is not the part before's (a
%   set written at different times) is qel_core:badFile.  The values are
%   those of MNE-Python's mne.read_epochs(F, proj=True): ep has the fields
%
%     data       channels x times x epochs: data(:, :, k) is epoch k, each
%                stored value (32- or 64-bit float, or complex) widened to
%                double times its channel's cal; complex for complex epochs
%     times      1 x times, seconds (time 0 is the event)
%     tmin, tmax the first and last of times
%     events     epochs x 3 [sample, previous value, code], one row per epoch
%     event_id   n x 2 cell {name, code}: the names of the codes, in the
%                file's order (a cell, not a struct, since names such as
%                'auditory/left' or '1' are not field names); the codes of
%                name N are [ep.event_id{strcmp (ep.event_id(:, 1), N), 2}]
%     selection  1 x epochs: for each epoch its row in the events the epochs
%                were cut from (1-based; MNE-Python counts from 0)
%     drop_log   1 x (original events) cell: for each original event the
%                reasons it was dropped (a 1 x k cell of char; empty when
%                it was kept), e.g. {'IGNORED'}, {'NO_DATA'}, {'BAD_blink'}
%     baseline   [bmin, bmax] in seconds of the baseline applied before the
%                epochs were saved, or [] for none
%     reject, flat
%                the thresholds the epochs were cut with: a struct by
%                channel type in the file's order, or [] for none; a
%                value written without a point or exponent is int64 (it
%                is written back so), the others double
%     reject_tmin, reject_tmax
%                the rejection window stored, [] for none; an end close
%                to the epochs' (numpy's isclose) taken as that time
%     raw_sfreq  the sampling rate of the recording the epochs were cut
%                from (before decimation); info.sfreq when not stored
%     annotations
%                the file's annotations, as qel_read_annotations gives
%                them; no rows when the file has none
%     ch_names   1 x channels cell
%     info       the measurement info (see qel_read_info)
%
%   No baseline correction is made.  'proj', true (default): each epoch
%   times the SSP operator of every projector of the file, active ones
%   too (bad channels left out), and info.projs all marked active, as
%   read_epochs(F, proj=True); 'proj', false: the data as stored, as
%   read_epochs(F, proj=False).  Of a split set the rate comes from the
%   first part, the thresholds and annotations from the last, as
%   read_epochs takes them.  qel_write_epochs of ep writes what
%   read_epochs(F).save writes.
%
%   Example:
%     ep = qel_read_epochs ('run01-epo.fif');
%     left = ep.event_id{strcmp (ep.event_id(:, 1), 'auditory/left'), 2};
%     avg = mean (ep.data(:, :, ep.events(:, 3) == left), 3);
%     plot (ep.times, avg(1:3, :));
%
%   See also QEL_EPOCHS, QEL_READ_EVOKED, QEL_READ_INFO.

  try
    usage = 'usage: ep = qel_read_epochs (F, ''proj'', true)';
    if nargin < 1
      error ('qel_core:badArgument', 'qel_read_epochs: %s', usage);
    end
    opt = qel_opt_parse (struct ('proj', true), varargin, usage);
    proj = qel_opt_flag (opt.proj, 'proj');
    [src, T] = qel_src_part_open (F, '');
    ep = qel_epo_read (src, T, proj);
  catch err
    qel_err_rethrow (err, 'qel_read_epochs');
  end
end
