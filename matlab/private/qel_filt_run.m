function [X, design] = qel_filt_run (X, l_freq, h_freq, opt, update)
%QEL_FILT_RUN  Raw data, epochs or evoked sets filtered in place, as MNE-Python's inst.filter.
%
%   [X, design] = qel_filt_run (X, l_freq, h_freq, opt, update): X a raw
%   struct, epochs or evoked sets (qel_filt_kind); opt as qel_filt_options
%   gives it, opt.pad '' for the kind's own default ('reflect_limited' for
%   raw data, 'edge' for epochs and evoked sets, as MNE's).  The rows of
%   opt.picks (default: the data channels, bad ones too) are filtered by
%   the design of qel_filt_design; a raw struct's spans apart, cut by the
%   annotations of opt.skip_by_annotation (qel_filt_segments), each with
%   its own design, design the longest one's.  update true: info.lowpass
%   and info.highpass set as MNE sets them when every data channel is
%   filtered.  The data keep their class (single samples filtered in
%   double).
  [kind, opt.pad] = qel_filt_kind (X, opt.pad);
  if strcmp (kind, 'raw')
    R = qel_raw_source (X);
    info = R.info;
  else
    info = X(1).info;
  end
  sfreq = info.sfreq;
  picks = opt.picks;
  if isempty (picks) && ~iscell (picks)
    picks = 'data_or_ica';
  end
  rows = qel_chan_picks (picks, info);
  design = [];
  switch kind
    case 'raw'
      n = size (X.data, 2);
      [on, off] = qel_filt_segments (X.annotations, info.first_samp, sfreq, n, opt.skip_by_annotation);
      [~, longest] = max (off - on);
      taps = cell (1, numel (on));
      for s = 1:numel (on)
        % MNE warns of a filter longer than the data for the longest part only.
        len = [];
        if s == longest
          len = off(s) - on(s);
        end
        D = qel_filt_design (sfreq, l_freq, h_freq, opt, len);
        if s == longest
          design = D;
        end
        if strcmp (D.method, 'fir')
          taps{s} = D.h;
          continue;
        end
        % IIR: rows in groups of about 16 MB.
        cols = on(s) + 1:off(s);
        q = max (1, floor (2e6 / max (numel (cols), 1)));
        for r = 1:q:numel (rows)
          g = rows(r:min (r + q - 1, numel (rows)));
          X.data(g, cols) = apply (double (X.data(g, cols)).', D, opt).';
        end
      end
      if strcmp (opt.method, 'fir') && ~isempty (on)
        X.data = qel_filt_fir_rows (X.data, rows, on, off, taps, opt.phase, opt.pad);
      end
    case 'epochs'
      D = qel_filt_design (sfreq, l_freq, h_freq, opt, size (X.data, 2));
      design = D;
      for e = 1:size (X.data, 3)
        X.data(rows, :, e) = apply (double (X.data(rows, :, e)).', D, opt).';
      end
    case 'evoked'
      for j = 1:numel (X)
        if X(j).info.sfreq ~= sfreq
          error ('qel_core:badArgument', 'evoked set %d has another sampling rate (%g Hz, not %g Hz)', ...
                 j, X(j).info.sfreq, sfreq);
        end
        D = qel_filt_design (sfreq, l_freq, h_freq, opt, size (X(j).data, 2));
        design = D;
        r = qel_chan_picks (picks, X(j).info);
        X(j).data(r, :) = apply (double (X(j).data(r, :)).', D, opt).';
      end
  end
  if update
    for j = 1:numel (X)
      if strcmp (kind, 'raw')
        every = data_channels (info);
      else
        every = data_channels (X(j).info);
        rows = qel_chan_picks (picks, X(j).info);
      end
      if ~isempty (every) && all (ismember (every, rows))
        X(j).info = update_info (X(j).info, l_freq, h_freq);
      end
    end
  end
end

function Y = apply (X, D, opt)
  if strcmp (D.method, 'fir')
    Y = qel_filt_fir_apply (X, D.h, opt.phase, opt.pad);
  else
    Y = qel_filt_iir_apply (X, D);
  end
end

function idx = data_channels (info)
  try
    idx = qel_chan_picks ('data_or_ica', info);
  catch
    idx = [];
  end
end

function info = update_info (info, l_freq, h_freq)
  % _filt_update_info: a band-stop leaves both as they were.
  if ~isempty (l_freq) && all (l_freq == 0)
    l_freq = [];
  end
  pass = isempty (l_freq) || isempty (h_freq) || l_freq < h_freq;
  if ~isempty (h_freq) && pass && (~isfield (info, 'lowpass') || isempty (info.lowpass) || h_freq < info.lowpass)
    info.lowpass = double (h_freq);
  end
  if ~isempty (l_freq) && pass && (~isfield (info, 'highpass') || isempty (info.highpass) || l_freq > info.highpass)
    info.highpass = double (l_freq);
  end
end
