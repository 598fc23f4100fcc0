function v = qel_options_choice (v, what, choices)
%QEL_OPTIONS_CHOICE  An option value that is one word of a list, any case.
%
%   v = qel_options_choice (v, what, choices) gives the word of the
%   cell choices that v matches without regard to case, as spelled there;
%   anything else is a qel_core:badArgument error naming option what.
  hit = [];
  if ischar (v) && size (v, 1) == 1
    hit = find (strcmpi (choices, v), 1);
  end
  if isempty (hit)
    error ('qel_core:badArgument', '%s must be one of ''%s''', what, strjoin (choices, ''', '''));
  end
  v = choices{hit};
end
