function idx = qel_tag_dir (T, b, kinds)
%QEL_TAG_DIR  The tags that lie directly in block b (0: outside every block).
%
%   idx = qel_tag_dir (T, b)          indices of b's own tags, in file order
%   idx = qel_tag_dir (T, b, kinds)   only those of the given kinds
%
%   Start and end tags, the tags of nested blocks and a last tag whose data
%   run past the end of the file (or whose size is negative) are left out.
  C = qel_tag_codes ();
  % The block's tags first, then the tests on those few: each test on
  % every tag of the file was most of a call.
  idx = find (T.block == b);
  kind = T.kind(idx);
  in = kind ~= C.FIFF_BLOCK_START & kind ~= C.FIFF_BLOCK_END;
  if nargin > 2
    % A few kinds: == of each costs less than ismember's checks, every read.
    of = false (size (kind));
    for k = 1:numel (kinds)
      of = of | kind == kinds(k);
    end
    in = in & of;
  end
  idx = idx(in);
  if ~isempty (idx) && (T.pos(idx(end)) + C.TAG_HEADER + T.size(idx(end)) > T.len || T.size(idx(end)) < 0)
    idx = idx(1:end - 1);
  end
end
