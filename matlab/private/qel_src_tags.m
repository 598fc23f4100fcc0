function T = qel_src_tags (src, caller, label)
%QEL_SRC_TAGS  The tags and blocks of a byte source that must be FIFF.
%
%   T = qel_src_tags (src, caller, label): qel_walk and qel_blocks of src,
%   with T.len its length; a source that does not open with the file-id tag
%   is the error qel_core:notFiff, naming it as label (default src.name).
  if nargin < 3
    label = src.name;
  end
  if src.len < 16 || qel_core (1, qel_src_read (src, 0, 16)) ~= 1
    error ('qel_core:notFiff', '%s: %s is not a FIFF file (it does not open with a file-id tag)', ...
           caller, label);
  end
  T = qel_walk (src, caller);
  T.len = src.len;
  T = qel_blocks (T);
end
