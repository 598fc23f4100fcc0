function args = e2e_reject_args (M)
%E2E_REJECT_ARGS  The rejection options mne.Epochs was given, from a fixture.
%  M has reject_types, reject_vals, flat_types, flat_vals (the thresholds
%  in MNE's order) and reject_win ({tmin, tmax}, empty for None); args the
%  name-value pairs of qel_epochs: 'reject' and 'flat' as structs in that
%  order when given, then 'reject_tmin' and 'reject_tmax'.
  args = {};
  for key = {'reject', 'flat'}
    types = e2e_cellrow (M.([key{1}, '_types']));
    if ~isempty (types)
      vals = M.([key{1}, '_vals']);
      args(end + 1:end + 2) = {key{1}, cell2struct(num2cell (vals(:)), types(:), 1)};
    end
  end
  win = e2e_cellrow (M.reject_win);
  args(end + 1:end + 4) = {'reject_tmin', win{1}, 'reject_tmax', win{2}};
end
