function bs = qel_tag_find_blocks (T, kind, under)
%QEL_TAG_FIND_BLOCKS  Blocks of a kind nested (at any depth) in a block.
%
%   bs = qel_tag_find_blocks (T, kind, under) lists, in file order, the indices
%   into T.blocks of every block of the given kind inside block under (0:
%   anywhere in the file).  A block of that kind is found also inside
%   another block of the same kind.
%
%   Blocks nest, so a block lies in under exactly when it starts after
%   under's start and before its end (or under is never closed): one
%   comparison per block, however deep the nesting.
  bs = find (T.blocks.kind == kind);
  if under == 0 || isempty (bs)
    return;
  end
  first = T.blocks.start(under);
  last = T.blocks.stop(under);
  if last == 0
    last = Inf;
  end
  at = T.blocks.start(bs);
  bs = bs(at > first & at < last);
end
