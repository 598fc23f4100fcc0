function [X, design] = qel_filter (X, l_freq, h_freq, varargin)
%QEL_FILTER  Raw data, epochs or evoked sets filtered: low-, high-, band-pass or band-stop.
%
%   raw = qel_filter (raw, l_freq, h_freq)
%   ep = qel_filter (ep, l_freq, h_freq)
%   evk = qel_filter (evk, l_freq, h_freq)
%   [X, design] = qel_filter (X, l_freq, h_freq, 'name', value, ...)
%
%   MNE-Python's inst.filter (l_freq, h_freq) of a loaded Raw, of Epochs
%   or of an Evoked, with its defaults: a zero-phase FIR filter of
%   windowed sincs (fir_design 'firwin', hamming window), its length and
%   transition bands 'auto', applied by FFT overlap-add to the signal
%   mirrored at its ends.  X is a raw struct (qel_read_raw, qel_crop, ...),
%   epochs (qel_epochs) or evoked sets (each set of a struct array filtered
%   alike).  l_freq and h_freq are in Hz, [] for MNE's None:
%     l_freq [], h_freq f    low-pass below f
%     l_freq f, h_freq []    high-pass above f
%     l_freq < h_freq        band-pass
%     l_freq > h_freq        band-stop from h_freq to l_freq
%   The auto transition bands are min (max (f / 4, 2 Hz), f) below and
%   min (max (f / 4, 2 Hz), Nyquist - f) above; the cut-off (-6 dB) lies
%   in the middle of each.  The auto length is 3.3 over the narrowest
%   band, in seconds (odd samples).
%
%   Options (name-value pairs), as MNE's:
%     'picks'               channels to filter (qel_pick's forms); default
%                           the data channels (MEG, EEG, ...), bad ones too
%     'filter_length'       'auto', a time ('10s', '500ms') or samples
%     'l_trans_bandwidth'   'auto' or Hz
%     'h_trans_bandwidth'   'auto' or Hz
%     'method'              'fir' (default) or 'iir'
%     'iir_params'          a struct for 'iir' (default [] : Butterworth
%                           of order 4, second-order sections, applied
%                           forward and backward)
%     'phase'               'zero' (default), 'zero-double' or 'linear'
%     'fir_window'          'hamming' (default), 'hann' or 'blackman'
%     'fir_design'          'firwin' (the only one)
%     'pad'                 'reflect_limited' (raw default), 'edge'
%                           (epochs and evoked default) or 'constant'
%     'skip_by_annotation'  raw data: spans of annotations whose
%                           description starts with one of these are not
%                           filtered and cut the data into parts filtered
%                           apart (an annotation of no length cuts it
%                           there); default {'edge', 'bad_acq_skip'}, the
%                           joins of qel_concatenate among them
%
%   When every data channel is filtered, info.lowpass and info.highpass
%   become h_freq and l_freq where they narrow the band (a band-stop
%   changes neither), as MNE sets them.  design is the filter as
%   mne.filter.create_filter makes it: the FIR taps (a row); for 'iir' a
%   struct with sos (sections x 6) and padlen.
%
%   A cut-off at or above Nyquist, l_freq <= 0 with a band, a transition
%   band that reaches below 0 Hz, a length too short for the transition:
%   the error qel_core:badArgument naming the value.  A filter longer than
%   the data warns (qel_core:filterLength), as MNE does.
%
%   Example:
%     raw = qel_read_raw ('run01_raw.fif');
%     raw = qel_filter (raw, 1, 40);               % band-pass 1-40 Hz
%     [raw, h] = qel_filter (raw, [], 30, 'picks', 'eeg');
%
%   See also QEL_NOTCH_FILTER, QEL_RESAMPLE, QEL_READ_RAW, QEL_EPOCHS.

  try
    usage = 'usage: [X, design] = qel_filter (X, l_freq, h_freq, ''name'', value, ...)';
    if nargin < 3
      error ('qel_core:badArgument', usage);
    end
    opt = struct ('picks', [], 'filter_length', 'auto', 'l_trans_bandwidth', 'auto', ...
                  'h_trans_bandwidth', 'auto', 'method', 'fir', 'iir_params', [], 'phase', 'zero', ...
                  'fir_window', 'hamming', 'fir_design', 'firwin', 'pad', '', ...
                  'skip_by_annotation', {{'edge', 'bad_acq_skip'}});
    opt = qel_filt_options (opt, varargin, usage);
    l_freq = qel_filt_freqs (l_freq, 'l_freq');
    h_freq = qel_filt_freqs (h_freq, 'h_freq');
    if numel (l_freq) > 1 || numel (h_freq) > 1
      error ('qel_core:badArgument', 'l_freq and h_freq must each be one frequency or []');
    end
    [X, design] = qel_filt_run (X, l_freq, h_freq, opt, true);
    if nargout > 1 && isstruct (design) && strcmp (design.method, 'fir')
      design = design.h;
    elseif nargout > 1 && isstruct (design)
      design = rmfield (design, 'method');
    end
  catch err
    qel_err_rethrow (err, 'qel_filter');
  end
end
