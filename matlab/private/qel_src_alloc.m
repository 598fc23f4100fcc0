function A = qel_src_alloc (dims, what, cls)
%QEL_SRC_ALLOC  A result of zeros, allocated once, or qel_core:outOfMemory.
%
%   A = qel_src_alloc (dims, what, cls): zeros of size dims and class cls
%   ('double', 'single' or 'complex', complex double); what names each
%   dimension ({'channels', 'samples'}, say) for the message when memory
%   does not hold it.  The heap is primed first (qel_src_prime_heap), so that
%   the reads that fill A reuse their temporaries.
%
%   Example:
%     data = qel_src_alloc ([306, 60000], {'channels', 'samples'}, 'double');
  qel_src_prime_heap ();
  try
    if strcmp (cls, 'complex')
      A = complex (zeros (dims));
    else
      A = zeros (dims, cls);
    end
  catch
    % A long data skip can stand for more zeros than memory holds.
    per = 8;
    if strcmp (cls, 'single')
      per = 4;
    elseif strcmp (cls, 'complex')
      per = 16;
    end
    parts = cell (1, numel (dims));
    for k = 1:numel (dims)
      parts{k} = sprintf ('%d %s', dims(k), what{k});
    end
    error ('qel_core:outOfMemory', '%s of %s (%.3g GB) cannot be allocated', ...
           strjoin (parts, ' x '), cls, prod (dims) * per / 1e9);
  end
end
