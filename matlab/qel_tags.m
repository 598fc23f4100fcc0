function T = qel_tags (F, varargin)
%QEL_TAGS  Every tag of a FIFF file, with the blocks they lie in.
%
%   T = qel_tags (F)
%
%   F is a file name (.fif, or .fif.gz) or the bytes of a FIFF file as a
%   uint8 vector.  T is a struct of 1 x ntags double rows, one entry per tag
%   in FIFF's order, however many tags the file has: the order of the
%   file's stored directory when its directory pointer gives one, else the
%   order of the tags' next fields from byte 0 (as MNE-Python's fiff_open
%   takes them; the directory tag itself is not listed, nor bytes after a
%   tag whose next field is -1).  In most files that is the order of the
%   bytes:
%
%     T.pos        0-based byte position of the tag's header
%     T.kind, T.type, T.size, T.next
%                  the four header fields, as the header holds them
%     T.block      index into T.blocks of the innermost block the tag lies
%                  in, 0 outside every block; a block's start tag (kind
%                  104) and end tag (105) lie in the block itself
%     T.block_kind the kind of that block (0 outside every block)
%
%   and T.blocks, one entry per block in that order (1 x nblocks rows):
%     kind (what the start tag carries: 100 measurement, 101 measurement
%     info, 102 raw data, ...; NaN when a damaged start tag holds less than
%     a kind), start and stop (indices into the tag rows of
%     its start and end tags; stop is 0 when the file ends first), parent
%     (index of the enclosing block, 0 for none) and depth (1 outermost).
%
%   A file name is read in windows of a few MB, so that the walk never
%   holds the file; the data of large tags are never read.  A file cut
%   short, or a next field or directory that points past its end, gives
%   the complete tags before and a qel_core:truncated warning; a chain that
%   comes back to a tag (a loop) or points into one, or a stored directory
%   that disagrees with the headers, is qel_core:badFile; bytes that are
%   not FIFF give the error qel_core:notFiff.  (qel_core (7, B, n) lists the
%   tags by their sizes from byte 0, whatever their next fields say.)
%
%   Example:
%     T = qel_tags ('run01_raw.fif');
%     ch = T.pos(T.kind == 203);                  % channel records
%     raw = find (T.blocks.kind == 102, 1);       % the raw-data block
%     bufs = T.pos(T.block == raw & T.kind == 300);
%
%   See also QEL_READ_RAW, QEL_READ_INFO, QEL_CORE.

  try
    if nargin ~= 1
      error ('qel_core:badArgument', 'qel_tags: usage: T = qel_tags (F), F a file name or uint8 bytes (%d inputs given)', nargin);
    end
    src = qel_src_open (F);
    closer = onCleanup (@() qel_src_close (src));
    W = qel_src_tags (src);
    T.pos = W.pos;
    T.kind = W.kind;
    T.type = W.type;
    T.size = W.size;
    T.next = W.next;
    T.block = W.block;
    kinds = [0, W.blocks.kind];
    T.block_kind = kinds(W.block + 1);
    T.blocks = W.blocks;
  catch err
    qel_err_rethrow (err, 'qel_tags');
  end
end
