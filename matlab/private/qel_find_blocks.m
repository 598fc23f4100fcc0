function bs = qel_find_blocks (T, kind, under)
%QEL_FIND_BLOCKS  Blocks of a kind nested (at any depth) in a block.
%
%   bs = qel_find_blocks (T, kind, under) lists, in file order, the indices
%   into T.blocks of every block of the given kind inside block under (0:
%   anywhere in the file).  A block of that kind is found also inside
%   another block of the same kind.
  bs = find (T.blocks.kind == kind);
  if under == 0 || isempty (bs)
    return;
  end
  ok = false (size (bs));
  for j = 1:numel (bs)
    p = T.blocks.parent(bs(j));
    while p > 0 && p ~= under
      p = T.blocks.parent(p);
    end
    ok(j) = p == under;
  end
  bs = bs(ok);
end
