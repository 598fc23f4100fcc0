function D = qel_filt_design (sfreq, l_freq, h_freq, opt, n_times)
%QEL_FILT_DESIGN  A filter's design as MNE-Python's create_filter makes it.
%
%   D = qel_filt_design (sfreq, l_freq, h_freq, opt, n_times)
%
%   l_freq and h_freq in Hz, [] for None (l_freq of zeros too), pick the
%   kind as MNE picks it: low-pass (l_freq []), high-pass (h_freq []),
%   band-pass (l_freq < h_freq), band-stop (l_freq > h_freq; vectors of
%   stop bands, as notch_filter gives them), all-pass (both []).  opt
%   holds filter_length ('auto', samples, or '10s' / '100ms'),
%   l_trans_bandwidth and h_trans_bandwidth ('auto' or Hz), method ('fir'
%   or 'iir'), iir_params, phase ('zero', 'zero-double', 'linear'),
%   fir_window ('hamming', 'hann', 'blackman') and fir_design ('firwin'),
%   checked by qel_filt_options.  n_times, the length of the signal ([] for
%   none), gives the warning for a filter longer than it.
%
%   D.method is 'fir' or 'iir'; D.h the FIR taps (a row), D.freq and
%   D.gain the band edges in Hz and gains they come from; for IIR, D.sos
%   (sections x 6) and D.padlen, as construct_iir_filter gives them.  A
%   cut-off at or above Nyquist, a high-pass edge at or below 0, a
%   transition band that reaches below 0 Hz or past Nyquist, stop bands
%   too close: qel_core:badArgument naming the value.
  nyq = sfreq / 2;
  if ~isempty (h_freq) && any (h_freq > nyq)
    error ('qel_core:badArgument', 'h_freq (%s) must be less than the Nyquist frequency %s', ...
           num (h_freq), num (nyq));
  end
  if ~isempty (l_freq) && all (l_freq == 0)
    l_freq = [];
  end
  method = opt.method;
  D.method = method;
  if isempty (l_freq) && isempty (h_freq)
    P = triage (sfreq, [], [], [], [], opt, false);
    freq = [0, nyq];
    gain = [1, 1];
    if strcmp (method, 'iir')
      D.sos = [1, 0, 0, 1, 0, 0];
      D.padlen = 0;
    end
  elseif isempty (l_freq)
    P = triage (sfreq, [], h_freq, [], opt.h_trans_bandwidth, opt, false);
    if strcmp (method, 'iir')
      D = qel_filt_iir (opt.iir_params, P.h_freq, sfreq, 'lowpass');
    end
    freq = [0, P.h_freq, P.h_stop];
    gain = [1, 1, 0];
    if P.h_stop ~= nyq
      freq(end + 1) = nyq;
      gain(end + 1) = 0;
    end
  elseif isempty (h_freq)
    P = triage (sfreq, l_freq, [], opt.l_trans_bandwidth, [], opt, false);
    if strcmp (method, 'iir')
      D = qel_filt_iir (opt.iir_params, P.l_freq, sfreq, 'highpass');
    end
    freq = [P.l_stop, P.l_freq, nyq];
    gain = [0, 1, 1];
    if P.l_stop ~= 0
      freq = [0, freq];
      gain = [0, gain];
    end
  elseif any (l_freq < h_freq)
    if ~isscalar (l_freq) || ~isscalar (h_freq)
      error ('qel_core:badArgument', 'a band-pass takes one l_freq and one h_freq, not %d and %d', ...
             numel (l_freq), numel (h_freq));
    end
    P = triage (sfreq, l_freq, h_freq, opt.l_trans_bandwidth, opt.h_trans_bandwidth, opt, false);
    if strcmp (method, 'iir')
      D = qel_filt_iir (opt.iir_params, [P.l_freq, P.h_freq], sfreq, 'bandpass');
    end
    freq = [P.l_stop, P.l_freq, P.h_freq, P.h_stop];
    gain = [0, 1, 1, 0];
    if P.h_stop ~= nyq
      freq(end + 1) = nyq;
      gain(end + 1) = 0;
    end
    if P.l_stop ~= 0
      freq = [0, freq];
      gain = [0, gain];
    end
  else
    if numel (l_freq) ~= numel (h_freq)
      error ('qel_core:badArgument', 'l_freq and h_freq must be the same length (%d and %d)', ...
             numel (l_freq), numel (h_freq));
    end
    % Band-stop: the edges swapped, each transition inside its stop band.
    P = triage (sfreq, reshape (h_freq, 1, []), reshape (l_freq, 1, []), opt.h_trans_bandwidth, ...
                opt.l_trans_bandwidth, opt, true);
    s1 = P.l_freq;
    s2 = P.h_freq;
    p1 = P.l_stop;
    p2 = P.h_stop;
    if strcmp (method, 'iir')
      if numel (p1) ~= 1
        error ('qel_core:badArgument', 'several stop bands (%d) can only be used with FIR filtering', numel (p1));
      end
      D = qel_filt_iir (opt.iir_params, [p1, p2], sfreq, 'bandstop');
    end
    freq = [p1, s1, s2, p2];
    gain = [ones(size (p1)), zeros(size (s1)), zeros(size (s2)), ones(size (p2))];
    [freq, order] = sort (freq);
    gain = gain(order);
    if freq(1) ~= 0
      freq = [0, freq];
      gain = [1, gain];
    end
    if freq(end) ~= nyq
      freq = [freq, nyq];
      gain = [gain, 1];
    end
    if any (abs (diff (gain, 2)) > 1)
      error ('qel_core:badArgument', 'the stop bands (%s Hz) are not sufficiently separated', num (freq));
    end
  end
  if ~isempty (n_times) && P.filter_length > n_times && ~(isempty (l_freq) && isempty (h_freq)) ...
     && strcmp (method, 'fir')
    qel_err_warn ('qel_core:filterLength', ['filter_length (%d) is longer than the signal (%d), ', ...
                  'distortion is likely; reduce filter length or filter a longer signal'], ...
                  P.filter_length, n_times);
  end
  if strcmp (method, 'fir')
    D.freq = freq;
    D.gain = gain;
    D.h = qel_filt_firwin (P.filter_length, freq / nyq, gain, opt.fir_window, sfreq);
  end
end

function P = triage (sfreq, l_freq, h_freq, l_tb, h_tb, opt, reverse)
  % _triage_filter_params: the stop edges and the filter's length.
  nyq = sfreq / 2;
  if ~isempty (l_freq) && any (l_freq <= 0)
    error ('qel_core:badArgument', 'the high-pass frequency (%s) must be greater than zero', num (l_freq));
  end
  if ~isempty (h_freq) && any (h_freq >= nyq)
    error ('qel_core:badArgument', 'the low-pass frequency (%s) must be less than Nyquist (%s)', ...
           num (h_freq), num (nyq));
  end
  P.l_freq = l_freq;
  P.h_freq = h_freq;
  P.l_stop = l_freq;
  P.h_stop = h_freq;
  P.filter_length = [];
  if strcmp (opt.method, 'iir')
    return;
  end
  if ~isempty (l_freq)
    if ischar (l_tb)
      l_tb = min (max (0.25 * l_freq, 2), l_freq);
    end
    if any (l_tb <= 0)
      error ('qel_core:badArgument', 'l_trans_bandwidth must be positive, not %s', num (l_tb));
    end
    P.l_stop = l_freq - l_tb;
    if reverse
      P.l_stop = P.l_stop + l_tb;
      P.l_freq = l_freq + l_tb;
    end
    if any (P.l_stop < 0)
      error ('qel_core:badArgument', ['the lower stop frequency (%s Hz) is negative: raise the pass ', ...
             'frequency or narrow the transition band (l_trans_bandwidth)'], num (P.l_stop));
    end
  end
  if ~isempty (h_freq)
    if ischar (h_tb)
      h_tb = min (max (0.25 * h_freq, 2), nyq - h_freq);
    end
    if any (h_tb <= 0)
      error ('qel_core:badArgument', 'h_trans_bandwidth must be positive, not %s', num (h_tb));
    end
    P.h_stop = h_freq + h_tb;
    if reverse
      P.h_stop = P.h_stop - h_tb;
      P.h_freq = h_freq - h_tb;
    end
    if any (P.h_stop > nyq)
      error ('qel_core:badArgument', 'the upper stop frequency (%s Hz) is past Nyquist (%s Hz)', ...
             num (P.h_stop), num (nyq));
    end
  end
  factor = struct ('hann', 3.1, 'hamming', 3.3, 'blackman', 5.0);
  fl = opt.filter_length;
  if ischar (fl) && strcmpi (fl, 'auto')
    check = Inf;
    if ~isempty (h_freq)
      check = min (h_tb);
    end
    if ~isempty (l_freq)
      check = min (check, min (l_tb));
    end
    n = to_samples (factor.(opt.fir_window) / check, 1, sfreq);
  elseif ischar (fl)
    t = lower (fl);
    mult = 1;
    if numel (t) > 2 && strcmp (t(end - 1:end), 'ms')
      mult = 1e-3;
      t = t(1:end - 2);
    elseif numel (t) > 1 && t(end) == 's'
      t = t(1:end - 1);
    else
      t = '';
    end
    v = str2double (t);
    if isempty (t) || ~isfinite (v) || ~isreal (v)
      error ('qel_core:badArgument', ['filter_length, as text, must be a time such as ''10s'' or ', ...
             '''100ms'', or ''auto'', not ''%s'''], qel_err_text (fl));
    end
    n = to_samples (v, mult, sfreq);
  else
    n = fl;
  end
  n = n + mod (n - 1, 2);
  if n <= 0
    error ('qel_core:badArgument', 'filter_length must be positive, not %d', n);
  end
  if ischar (fl) && ~strcmpi (fl, 'auto') && strcmp (opt.phase, 'zero-double')
    n = 2 ^ ceil (log2 (n));
    n = n + mod (n - 1, 2);
  end
  P.filter_length = n;
end

function n = to_samples (seconds, mult, sfreq)
  n = max (ceil (seconds * mult * sfreq), 1);
  n = n + mod (n - 1, 2);
end

function t = num (v)
  t = strjoin (arrayfun (@(x) sprintf ('%.10g', x), v, 'UniformOutput', false), ', ');
end
