function ep = qel_epo_drop (ep, keep, why)
%QEL_EPO_DROP  Epochs less the ones not kept, the drop log saying why.
%
%   ep = qel_epo_drop (ep, keep, why): ep epochs (data, events, selection,
%   drop_log), keep a logical vector over its epochs, why{k} the drop_log
%   entry (a cell of text) of epoch k when it is not kept.  The data is
%   left as it is when every epoch is kept.
  if all (keep)
    return;
  end
  for k = find (~keep(:)')
    ep.drop_log{ep.selection(k)} = why{k};
  end
  ep.data = ep.data(:, :, keep);
  ep.events = ep.events(keep, :);
  ep.selection = ep.selection(keep);
end
