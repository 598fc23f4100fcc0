function [src, T] = qel_src_part_open (name, first)
%QEL_SRC_PART_OPEN  Open and walk one part of a split set (recording or epochs).
%
%   [src, T] = qel_src_part_open (name, first): the byte source of name and its
%   tags (qel_src_tags).  first is the first part's source name, which
%   messages about a later part name too ('' for the first part).  On an
%   error the source is closed again.
  src = qel_src_open (name);
  try
    if isempty (first)
      T = qel_src_tags (src);
    else
      T = qel_src_tags (src, sprintf ('%s, a part of %s,', src.name, first));
    end
  catch err
    qel_src_close (src);
    rethrow (err);
  end
end
