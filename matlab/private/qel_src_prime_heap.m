function qel_src_prime_heap ()
%QEL_SRC_PRIME_HEAP  Let malloc reuse the decode's temporaries (once a session).
%
%   glibc's malloc serves blocks above its mmap threshold (128 KB at start)
%   with fresh pages, each costing a page fault at first touch, and raises
%   the threshold to the size of such a block when one is freed (up to
%   32 MB).  Freeing one 16 MB block, once per session, lets temporaries of
%   a few MB come from the heap and be reused, not faulted in afresh for
%   every buffer: a whole 60 s, 306-channel read runs about 1.5x faster.
%   Elsewhere this is a harmless allocation.
  persistent primed
  if isempty (primed)
    block = zeros (1, 2097152);
    clear block;
    primed = true;
  end
end
