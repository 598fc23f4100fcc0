function T = qel_tag_blocks (T)
%QEL_TAG_BLOCKS  The block structure of a tag list from qel_tag_walk.
%
%   T = qel_tag_blocks (T) adds
%     T.block        1 x ntags: index into T.blocks of the innermost block
%                    each tag lies in (0: outside every block).  A block's
%                    start and end tags lie in the block itself.
%     T.blocks.kind, .start, .stop, .parent, .depth
%                    1 x nblocks rows, in the tags' order: the kind each block
%                    start tag carries, the tag indices of its start and end
%                    tags (stop 0 when the file ends before the block does),
%                    the index of the enclosing block (0: none) and the
%                    nesting depth (1 for a block outside all others).
%   An end tag closes the innermost open block; one with no open block is
%   left outside all blocks.
  C = qel_tag_codes ();

  ev = find (T.kind == C.FIFF_BLOCK_START | T.kind == C.FIFF_BLOCK_END);
  nb = sum (T.kind(ev) == C.FIFF_BLOCK_START);
  kind = zeros (1, nb); start = kind; stop = kind; parent = kind; depth = kind;
  % Segment starts for the per-tag fill: from start(b) the tags lie in b,
  % from the tag after an end tag in the parent.
  segpos = zeros (1, numel (ev)); segval = segpos;
  open = 0; b = 0;
  for e = 1:numel (ev)
    i = ev(e);
    if T.kind(i) == C.FIFF_BLOCK_START
      b = b + 1;
      kind(b) = T.value(i);
      start(b) = i;
      parent(b) = open;
      if open > 0
        depth(b) = depth(open) + 1;
      else
        depth(b) = 1;
      end
      open = b;
      segpos(e) = i; segval(e) = b;
    elseif open > 0
      stop(open) = i;
      open = parent(open);
      segpos(e) = i + 1; segval(e) = open;
    end
  end
  n = numel (T.kind);
  mark = zeros (1, n + 1);
  used = segpos > 0;
  mark(segpos(used)) = find (used);     % a later event at the same tag wins
  seg = cummax (mark(1:n));
  vals = [0, segval];
  T.block = vals(seg + 1);
  T.blocks = struct ('kind', kind, 'start', start, 'stop', stop, 'parent', parent, 'depth', depth);
end
