function names = qel_tag_split_names (s)
%QEL_TAG_SPLIT_NAMES  A colon-separated FIFF name list as a 1 x n cell row.
%
%   names = qel_tag_split_names (s) splits the char row s at every colon, as
%   Python's str.split(':') does for MNE-Python: '' gives one empty name, a
%   colon at an end an empty name there, and NULs are kept (MNE-Python
%   keeps them, so a bad channel 'A' written as 'A\0' names no channel).
  cuts = [0, find(s == ':'), numel(s) + 1];
  t = reshape (s(s ~= ':'), 1, []);
  names = mat2cell (t, 1, diff (cuts) - 1);
end
