function evk = qel_evoked_stderr (ep, by_type, picks)
%QEL_EVOKED_STDERR  The standard error of epochs, as Epochs.standard_error forms it.
%
%   evk = qel_evoked_stderr (ep, by_type, picks): the sets of
%   qel_epo_average (ep, 'mean', by_type, picks), each with kind
%   'standard_error' and data numpy's std over its epochs over the square
%   root of their count: from the mean, the squared differences added
%   epoch by epoch, divided by the count, the root taken, then divided by
%   the root of the count (NaN for no epoch).  Complex data: the squared
%   magnitudes, as numpy's std takes them.
  evk = qel_epo_average (ep, 'mean', by_type, picks);
  all_sel = 1:size (ep.data, 3);
  light = ep;
  light.data = zeros (0, 0, size (ep.data, 3));
  for j = 1:numel (evk)
    sel = all_sel;
    if by_type
      [~, ~, keep] = qel_epo_select (light, ep.event_id{j, 1});
      sel = find (keep);
    end
    [~, rows] = ismember (evk(j).info.ch_names, ep.info.ch_names);
    n = numel (sel);
    if n > 0
      M = evk(j).data;
      V = 0;
      for k = 1:n
        d = ep.data(rows, :, sel(k)) - M;
        if isreal (d)
          V = V + d .* d;
        else
          V = V + (real (d) .* real (d) + imag (d) .* imag (d));
        end
      end
      evk(j).data = sqrt (V / n) / sqrt (n);
    end
    evk(j).kind = 'standard_error';
  end
end
