function ev = qel_read_evoked (F, varargin)
%QEL_READ_EVOKED  Read every evoked data set of a FIFF file in SI units.
%
%   ev = qel_read_evoked (F)
%
%   F is a file name (.fif, or .fif.gz) or the bytes of a FIFF file as a
%   uint8 vector.  ev is a 1 x nsets struct array, one entry per evoked data
%   set in file order, with the fields
%
%     comment   the set's comment ('No comment' when there is none)
%     nave      number of averaged epochs
%     kind      'average' or 'standard_error' (other aspects by their
%               MNE-Python names)
%     first, last
%               sample numbers of the first and last time point
%     times     1 x ntimes, seconds (first / sfreq for the first point)
%     data      channels x ntimes, each channel times its cal (T, T/m, V)
%     baseline  [bmin, bmax] (seconds) of the baseline correction the set
%               stores (FIFF_MNE_BASELINE_MIN/MAX), [] for none, as
%               read_evokeds(F, baseline=None) keeps it in evoked.baseline
%     info      the measurement info (see qel_read_info), with the set's own
%               channel records and sampling frequency where it has them
%
%   No baseline correction is made, as by MNE-Python's
%   read_evokeds(F, baseline=None).  'proj', true (default): unless every
%   projector of a set is active already, its data times the SSP operator
%   of all its projectors (active ones too; bad channels left out) and
%   info.projs marked active, as read_evokeds(F, proj=True) applies them
%   (no change when no projector reaches a channel); 'proj', false: the
%   data as stored, as read_evokeds(F, proj=False).
%
%   ev = qel_read_evoked (F, 'condition', c, 'kind', k) gives the sets c
%   names, in its order, as read_evokeds(F, condition=...) does: a comment
%   (the one set of that comment and kind, k 'average' (default) or
%   'standard_error'), a 1-based index (where MNE counts from 0), or a
%   vector of indices or a cell of comments.  A scalar or a comment gives
%   one struct.  A condition the file lacks is qel_core:badArgument, naming
%   the sets it has.
%   'baseline', [bmin, bmax] (seconds; -Inf and Inf for the first and last
%   time, as MNE's None) subtracts each channel's mean over it, stim
%   channels too, as read_evokeds(F, baseline=(bmin, bmax)) does, and
%   baseline is then the one applied, its ends resolved; default [], none
%   (a stored baseline kept).  The baseline comes after the projection, as
%   in MNE.
%
%   See also QEL_READ_INFO, QEL_READ_RAW.

  try
    usage = 'usage: ev = qel_read_evoked (F, ''condition'', c, ''kind'', ''average'', ''proj'', true)';
    if nargin < 1
      error ('qel_core:badArgument', 'qel_read_evoked: %s (%d inputs given)', usage, nargin);
    end
    opt = qel_opt_parse (struct ('condition', [], 'kind', 'average', 'baseline', [], 'proj', true), varargin, usage);
    proj = qel_opt_flag (opt.proj, 'proj');
    kind = qel_opt_choice (opt.kind, 'kind', {'average', 'standard_error'});
    [src, T] = qel_src_part_open (F, '');
    ev = qel_evoked_read (src, T);
    if ~isempty (opt.condition) || iscell (opt.condition)
      ev = ev(qel_evoked_pick (ev, opt.condition, kind));
    end
    for s = 1:numel (ev)
      if proj
        [P, ev(s).info] = qel_proj_pending (ev(s).info);
        ev(s).data = qel_proj_apply (P, ev(s).data);
      end
      if ~isempty (opt.baseline)
        % Applied over a stored one too; the one applied is kept, its ends
        % resolved, as Evoked.apply_baseline keeps it.
        bl = qel_baseline_check (opt.baseline, ev(s).times, ev(s).info.sfreq);
        ev(s).data = qel_baseline_apply (ev(s).data, ev(s).times, bl);
        ev(s).baseline = bl;
      end
    end
  catch err
    qel_err_rethrow (err, 'qel_read_evoked');
  end
end
