function [X, design] = qel_notch_filter (X, freqs, varargin)
%QEL_NOTCH_FILTER  Raw data with line frequencies (and others) filtered out by narrow band-stops.
%
%   raw = qel_notch_filter (raw, freqs)
%   [raw, design] = qel_notch_filter (raw, freqs, 'name', value, ...)
%
%   MNE-Python's raw.notch_filter (freqs) of a loaded Raw, with its
%   defaults: one zero-phase FIR band-stop filter (firwin design, hamming
%   window) with a stop band around each frequency of freqs (Hz; 50 or
%   [50 100 150] for European mains), each notch_widths wide (default
%   freqs / 200) plus trans_bandwidth (default 1 Hz) shared between its two
%   transition bands, its length 'auto' (3.3 over half trans_bandwidth, in
%   seconds), applied by FFT overlap-add to the whole recording mirrored at
%   its ends.  X is a raw struct; epochs and evoked sets are taken too and
%   notched as mne.filter.notch_filter notches their data.  The info is
%   not changed (MNE leaves highpass and lowpass as they were).
%
%   Options (name-value pairs), as MNE's:
%     'picks'            channels (qel_pick's forms); default the data
%                        channels, bad ones too
%     'notch_widths'     [] (freqs / 200), one width for all, or one each
%     'trans_bandwidth'  Hz, default 1
%     'filter_length'    'auto', a time ('10s') or samples
%     'method'           'fir' (default) or 'iir' (one frequency only: a
%                        Butterworth band-stop, as qel_filter's)
%     'iir_params', 'phase', 'fir_window', 'fir_design', 'pad'
%                        as for qel_filter ('pad' default
%                        'reflect_limited')
%   MNE's method 'spectrum_fit' is not offered.  design is as qel_filter's.
%
%   A frequency whose stop band reaches Nyquist or 0 Hz, negative widths,
%   stop bands that overlap: the error qel_core:badArgument naming the
%   value.
%
%   Example:
%     raw = qel_read_raw ('run01_raw.fif');
%     raw = qel_notch_filter (raw, [50, 100, 150]);
%
%   See also QEL_FILTER, QEL_RESAMPLE, QEL_READ_RAW.

  try
    usage = 'usage: [X, design] = qel_notch_filter (X, freqs, ''name'', value, ...)';
    if nargin < 2
      error ('qel_core:badArgument', usage);
    end
    opt = struct ('picks', [], 'filter_length', 'auto', 'notch_widths', [], 'trans_bandwidth', 1, ...
                  'method', 'fir', 'iir_params', [], 'phase', 'zero', 'fir_window', 'hamming', ...
                  'fir_design', 'firwin', 'pad', 'reflect_limited');
    opt = qel_opt_parse (opt, varargin, usage);
    if ischar (opt.method) && strcmpi (opt.method, 'spectrum_fit')
      error ('qel_core:unsupported', 'method ''spectrum_fit'' is not supported: use ''fir'' or ''iir''');
    end
    freqs = qel_filt_freqs (freqs, 'freqs');
    if isempty (freqs)
      error ('qel_core:badArgument', 'freqs must be one or more frequencies in Hz, not []');
    end
    widths = qel_filt_freqs (opt.notch_widths, 'notch_widths');
    if isempty (widths)
      widths = freqs / 200;
    elseif any (widths < 0)
      error ('qel_core:badArgument', 'notch_widths must be >= 0, not %s', mat2str (widths));
    elseif isscalar (widths)
      widths = widths * ones (size (freqs));
    elseif numel (widths) ~= numel (freqs)
      error ('qel_core:badArgument', 'notch_widths must be [], one width or one per frequency (%d), not %d', ...
             numel (freqs), numel (widths));
    end
    tb = opt.trans_bandwidth;
    if ~(isnumeric (tb) && isscalar (tb) && isreal (tb) && isfinite (tb) && tb > 0)
      error ('qel_core:badArgument', 'trans_bandwidth must be a positive number of Hz, not %s', ...
             qel_opt_value_text (tb));
    end
    tb2 = double (tb) / 2;
    lows = freqs - widths / 2 - tb2;
    highs = freqs + widths / 2 + tb2;
    opt = rmfield (opt, {'notch_widths', 'trans_bandwidth'});
    opt.l_trans_bandwidth = tb2;
    opt.h_trans_bandwidth = tb2;
    opt.skip_by_annotation = {};
    opt = qel_filt_options (opt, {}, usage);
    % notch_filter's band-stop: l_freq the highs, h_freq the lows.
    [X, design] = qel_filt_run (X, highs, lows, opt, false);
    if nargout > 1 && strcmp (design.method, 'fir')
      design = design.h;
    elseif nargout > 1
      design = rmfield (design, 'method');
    end
  catch err
    qel_err_rethrow (err, 'qel_notch_filter');
  end
end
