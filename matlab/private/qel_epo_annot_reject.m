function reason = qel_epo_annot_reject (A, names, rba, samples, start, W, plan, first_samp)
%QEL_EPO_ANNOT_REJECT  Epochs that overlap a bad annotation, as mne.Epochs drops them.
%
%   reason = qel_epo_annot_reject (A, names, rba, samples, start, W, plan,
%   first_samp): A the recording's annotations (qel_annot_recording), names
%   the channels picked, rba reject_by_annotation, samples the events'
%   samples (first_samp included), start each epoch's first sample from
%   the recording's first one, W from qel_epo_times, plan from
%   qel_epo_reject_plan.  An annotation limited to a channel that names
%   leave out is qel_core:badArgument, as mne.Epochs refuses such picks,
%   whatever rba is.  With rba, reason{k} is the description of the first
%   annotation whose description starts with 'bad' (any case) that
%   overlaps epoch k's rejection window (plan.tmin to plan.tmax), '' for
%   none; an epoch that starts before the recording (start < 0) is not
%   looked at.  Without rba every reason is ''.
  for j = find (~cellfun ('isempty', A.ch_names))
    miss = find (~ismember (A.ch_names{j}, names), 1);
    if ~isempty (miss)
      error ('qel_core:badArgument', ['the picks leave out channel ''%s'', which the annotation ''%s'' at %g s ', ...
             'names (mne.Epochs refuses such picks too)'], A.ch_names{j}{miss}, A.description{j}, A.onset(j));
    end
  end
  reason = repmat ({''}, 1, numel (start));
  if ~rba || isempty (A.onset)
    return;
  end
  sfreq = W.raw_sfreq;
  onset = A.onset - first_samp / sfreq;
  bad = strncmpi (A.description, 'bad', 3);
  % Bad annotations are looked for in the rejection window, as
  % Epochs._get_epoch_from_raw bounds it.
  rstart = qel_tag_round_even (reshape (samples, 1, []) + plan.tmin * sfreq) - first_samp;
  rstop = start + numel (W.raw_times) - qel_tag_round_even ((W.raw_times(end) - plan.tmax) * sfreq);
  for k = find (start >= 0)
    % As _check_bad_segment: the second test indexes the annotations
    % that pass the first by their place among those.
    o = find (onset < rstop(k) / sfreq);
    o = find (onset(o) + A.duration(o) > rstart(k) / sfreq);
    hit = o(find (bad(o), 1));
    if ~isempty (hit)
      reason{k} = A.description{hit};
    end
  end
end
