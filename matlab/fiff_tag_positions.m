function pos = fiff_tag_positions(sz, kind_or_count)
%FIFF_TAG_POSITIONS  Byte positions of the tags listed by qel_core(7, ...).
%
%   pos = fiff_tag_positions(size)
%   pos = fiff_tag_positions(size, kind)
%   pos = fiff_tag_positions(size, count)
%
%   size is the size row of [kind, type, size, next] = qel_core(7, B, n).
%   pos is a 1 x count double row: the 0-based byte position of each listed
%   tag's header in B.  The first tag is at 0 and every next one at the
%   previous position + 16 + size, the sequential layout the tag walk
%   follows.  Use pos(j) as the List element of tag j, e.g.
%
%     [kind, type, size] = qel_core(7, B, numel(B));
%     pos = fiff_tag_positions(size, kind);
%     ch  = pos(kind(1:numel(pos)) == 203);     % channel-information tags
%
%   The walk fills 10000 entries and leaves 0 after the last tag it met, so
%   the count of listed tags is not in the rows themselves:
%     - with count (a scalar), the first count tags are taken;
%     - with kind (the kind row, as long as size), the count is the last entry
%       whose kind or size is nonzero;
%     - with size alone, the count is the last entry whose size is nonzero.
%   A final tag of kind 0 and size 0 cannot be told from an empty entry; pass
%   the count when that matters.
%
%   See also QEL_CORE.

  if nargin < 1
    error ('qel_core:badArgument', 'fiff_tag_positions: needs the size row of qel_core(7, ...)');
  end
  if ~isnumeric (sz) || ~isreal (sz)
    error ('qel_core:badArgument', 'fiff_tag_positions: size must be a real numeric row');
  end
  sz = double (sz(:).');

  if nargin < 2
    count = last_nonzero (sz ~= 0);
  elseif isscalar (kind_or_count) && numel (sz) ~= 1
    count = double (kind_or_count);
    if ~isreal (count) || count < 0 || count ~= fix (count) || count > numel (sz)
      error ('qel_core:badValue', ...
             'fiff_tag_positions: count must be a whole number from 0 to %d', numel (sz));
    end
  else
    kind = double (kind_or_count(:).');
    if numel (kind) ~= numel (sz)
      error ('qel_core:badArgument', ...
             'fiff_tag_positions: kind has %d entries and size has %d', numel (kind), numel (sz));
    end
    count = last_nonzero (kind ~= 0 | sz ~= 0);
  end

  % Exact in double: positions stay far below 2^53.
  C = qel_tag_codes ();
  pos = [0, cumsum(sz(1:count) + C.TAG_HEADER)];
  pos = pos(1:count);
end

function n = last_nonzero (mask)
  n = find (mask, 1, 'last');
  if isempty (n)
    n = 0;
  end
end
