function T = qel_src_tags (src, label)
%QEL_SRC_TAGS  The tags and blocks of a byte source that must be FIFF.
%
%   T = qel_src_tags (src, label): qel_tag_walk and qel_tag_blocks of src,
%   with T.len its length; a source that does not open with the file-id tag
%   is the error qel_core:notFiff, naming it as label (default src.name).
%   A source that ends inside a tag or inside a block (cut on a tag
%   boundary) gives its complete tags and a qel_core:truncated warning.
  if nargin < 2
    label = src.name;
  end
  C = qel_tag_codes ();
  if src.len < C.TAG_HEADER || qel_core (C.CMD_FILE_CHECK, qel_src_read (src, 0, C.TAG_HEADER)) ~= 1
    error ('qel_core:notFiff', '%s is not a FIFF file (it does not open with a file-id tag)', ...
           label);
  end
  T = qel_tag_walk (src);
  T.len = src.len;
  T = qel_tag_blocks (T);
  cut = T.cut;
  open = find (T.blocks.stop == 0, 1, 'last');
  if isempty (cut) && ~isempty (open)
    % Cut on a tag boundary: the tags are whole, but a block is not.
    cut = sprintf ('%s ends inside a block of kind %d (opened at byte %d)', src.name, ...
                   T.blocks.kind(open), T.pos(T.blocks.start(open)));
  end
  if ~isempty (cut)
    qel_err_warn ('qel_core:truncated', '%s', cut);
  end
end
