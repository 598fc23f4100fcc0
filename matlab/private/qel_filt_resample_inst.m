function [X, events] = qel_filt_resample_inst (X, sfreq, opt)
%QEL_FILT_RESAMPLE_INST  Raw data, epochs or evoked sets at a new rate, as MNE-Python's inst.resample.
%
%   [X, events] = qel_filt_resample_inst (X, sfreq, opt): opt has npad,
%   window, pad ('' for the kind's default: 'reflect_limited' for raw
%   data, 'edge' for epochs and evoked sets), stim_picks and events.  Every
%   row resampled by qel_filt_resample; a raw struct's stim channels (kind
%   STIM, or opt.stim_picks) by qel_filt_stim instead.  A raw struct's
%   first_samp becomes round (first_samp x ratio) and times count from 0
%   at the new rate; epochs and evoked times keep their first time.
%   info.sfreq becomes sfreq, info.lowpass no more than sfreq / 2.  The
%   events' samples (first column) are moved to round (sample x ratio),
%   no later than the last sample, as Raw.resample (events=) moves them.
  [kind, opt.pad] = qel_filt_kind (X, opt.pad);
  events = [];
  for j = 1:numel (X)
    if strcmp (kind, 'raw')
      R = qel_raw_source (X);
      info = R.info;
    else
      info = X(j).info;
    end
    o_sfreq = double (info.sfreq);
    ratio = sfreq / o_sfreq;
    D = X(j).data;
    n = size (D, 2);
    n_new = max (qel_tag_round_even (ratio * n), 1);
    if strcmp (kind, 'epochs')
      [c, ~, e] = size (D);
      T = reshape (permute (double (D), [2, 1, 3]), n, c * e);
      T = qel_filt_resample (T, sfreq, o_sfreq, opt.npad, opt.window, opt.pad);
      X(j).data = cast (permute (reshape (T, n_new, c, e), [2, 1, 3]), class (D));
    else
      stim = [];
      if strcmp (kind, 'raw')
        stim = opt.stim_picks;
        if isempty (stim) && ~iscell (stim)
          C = qel_tag_codes ();
          stim = find ([info.chs.kind] == C.FIFFV_STIM_CH);
        else
          stim = qel_chan_picks (stim, info);
        end
      end
      done = false;
      if n > 0 && (isa (D, 'double') || isa (D, 'single'))
        % The module resamples the other rows where they lie, in one pass.
        P = qel_filt_resample_plan (n, sfreq, o_sfreq, opt.npad, opt.window);
        rows = setdiff (1:size (D, 1), stim);
        [Y, done] = qel_src_oct_read ('filt_resample', D, rows, P.npads, P.new_len, P.final_len, ...
                                      P.rm1, P.W, opt.pad);
      end
    end
    if ~strcmp (kind, 'epochs') && ~done
      Y = zeros (size (D, 1), n_new, class (D));
      % Rows in groups of about 40 MB (fewer rows cost more: each column
      % of a group is copied apart), turned to columns a piece at a time:
      % the new data is the only large copy.
      q = 2 * max (1, floor (2.5e6 / max (n, 1)));
      for r = 1:q:size (D, 1)
        g = r:min (r + q - 1, size (D, 1));
        T = zeros (n, numel (g));
        for c = 1:65536:n
          span = c:min (c + 65535, n);
          T(span, :) = double (D(g, span)).';
        end
        Y(g, :) = qel_filt_resample (T, sfreq, o_sfreq, opt.npad, opt.window, opt.pad).';
      end
      clear T;
    end
    if ~strcmp (kind, 'epochs')
      if ~isempty (stim) && n > 0
        Y(stim, :) = qel_filt_stim (double (D(stim, :)), n_new);
      end
      X(j).data = Y;
    end
    clear D;
    if strcmp (kind, 'raw')
      first = qel_tag_round_even (info.first_samp * ratio);
      X.first_samp = first;
      X.times = (0:n_new - 1) / sfreq;
      if isfield (X.info, 'first_samp')
        X.info.first_samp = first;
      end
      if isfield (X.info, 'last_samp')
        X.info.last_samp = first + n_new - 1;
      end
      if ~isempty (opt.events)
        ev = opt.events;
        events = ev;
        events(:, 1) = min (qel_tag_round_even (double (ev(:, 1)) * ratio), n_new + first - 1);
      end
    else
      t0 = X(j).times(1);
      X(j).times = (0:n_new - 1) / sfreq + t0;
    end
    lowpass = Inf;
    if isfield (X(j).info, 'lowpass') && ~isempty (X(j).info.lowpass)
      lowpass = X(j).info.lowpass;
    end
    X(j).info.lowpass = min (lowpass, sfreq / 2);
    X(j).info.sfreq = sfreq;
  end
end
