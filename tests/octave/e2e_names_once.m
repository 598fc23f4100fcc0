function ok = e2e_names_once (msg, name)
%E2E_NAMES_ONCE  Whether a reader's message opens with "name: " and names it there only.
  lead = [name, ': '];
  ok = strncmp (msg, lead, numel (lead)) && isempty (strfind (msg(numel (lead) + 1:end), lead));
end
