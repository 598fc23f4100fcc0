function v = qel_opt_choice (v, what, choices, others)
%QEL_OPT_CHOICE  An option value that is one word of a list, any case.
%
%   v = qel_opt_choice (v, what, choices) gives the word of the
%   cell choices that v matches without regard to case, as spelled there;
%   anything else is a qel_core:badArgument error naming option what, every
%   value it takes and the value given.
%   v = qel_opt_choice (v, what, choices, others): others (a cell of
%   text, such as {'true', 'false'}) names the values of other kinds that
%   the option takes too, for the message; the caller has tested those.
  hit = [];
  if ischar (v) && size (v, 1) == 1
    hit = find (strcmpi (choices, v), 1);
  end
  if isempty (hit)
    words = strcat ({''''}, reshape (choices, 1, []), {''''});
    if nargin > 3
      words = [words, reshape(others, 1, [])];
    end
    list = words{end};
    if numel (words) > 1
      list = [strjoin(words(1:end - 1), ', '), ' or ', list];
    end
    error ('qel_core:badArgument', '%s must be %s, not %s', what, list, qel_opt_value_text (v));
  end
  v = choices{hit};
end
