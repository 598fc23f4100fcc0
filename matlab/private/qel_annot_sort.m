function A = qel_annot_sort (A)
%QEL_ANNOT_SORT  Annotations in MNE-Python's order.
%
%   A = qel_annot_sort (A): by onset, then duration (NaN last: MNE-Python
%   leaves it where it is, its sort having no order for it), then place, as
%   Annotations._sort orders them; onset, duration, description and
%   ch_names are 1 x n rows.
  n = numel (A.onset);
  if n < 2
    return;
  end
  [~, order] = sortrows ([A.onset(:), A.duration(:), (1:n)']);
  order = order.';
  A.onset = A.onset(order);
  A.duration = A.duration(order);
  A.description = A.description(order);
  A.ch_names = A.ch_names(order);
end
