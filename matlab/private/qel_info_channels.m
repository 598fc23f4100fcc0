function [ch, rename] = qel_info_channels (V, T, parent, chtags, nchan)
%QEL_INFO_CHANNELS  Channel records of a block, with their extended information.
%
%   [ch, rename] = qel_info_channels (V, T, parent, chtags, nchan)
%
%   chtags: the channel-information tags of block parent, which must
%   number nchan.  ch holds 1 x nchan rows scanno, logno, kind, range, cal,
%   coil_type, unit, unit_mul, coord_frame (by the record's kind, as
%   MNE-Python gives it), the 12 x nchan loc and the cell ch_name (the
%   record's 16-byte name up to its first NUL).  Channel-information blocks
%   in parent replace these values one channel each, long names among
%   them; rename is a 2 x n cell of (old; new) names.
  C = qel_tag_codes ();
  if numel (chtags) ~= nchan
    error ('qel_core:badFile', '%s has %d channel records for %d channels', V.src.name, ...
           numel (chtags), nchan);
  end
  short = T.size(chtags) < C.CH_INFO_SIZE;
  if any (short)
    error ('qel_core:badFile', 'a channel record of %s is shorter than %d bytes', V.src.name, C.CH_INFO_SIZE);
  end
  ch = qel_tag_read (V, T, chtags, 'ch_info');
  ch.coord_frame = qel_info_ch_frame (ch.kind);
  [ch, rename] = extended_channels (V, T, parent, ch, nchan);
end

function [ch, rename] = extended_channels (V, T, parent, ch, nchan)
  % Channel-information blocks, one per channel in order, give values that
  % replace those of the records, long names among them.
  C = qel_tag_codes ();
  rename = cell (2, 0);
  blocks = qel_tag_find_blocks (T, C.FIFFB_CH_INFO, parent);
  if isempty (blocks)
    return;
  end
  if numel (blocks) ~= nchan
    error ('qel_core:badFile', '%s has %d channel-information blocks for %d channels', ...
           V.src.name, numel (blocks), nchan);
  end
  tags = find (ismember (T.block, blocks) & T.size >= 4);
  tags = tags(T.pos(tags) + C.TAG_HEADER + T.size(tags) <= T.len);
  [~, owner] = ismember (T.block(tags), blocks);
  fields = {C.FIFF_CH_SCAN_NO, 'scanno', 'int32'; C.FIFF_CH_LOGICAL_NO, 'logno', 'int32'; ...
            C.FIFF_CH_KIND, 'kind', 'int32'; C.FIFF_CH_RANGE, 'range', 'float'; C.FIFF_CH_CAL, 'cal', 'float'; ...
            C.FIFF_CH_UNIT, 'unit', 'int32'; C.FIFF_CH_UNIT_MUL, 'unit_mul', 'int32'; C.FIFF_CH_COIL_TYPE, 'coil_type', 'int32'; ...
            C.FIFF_CH_COORD_FRAME, 'coord_frame', 'int32'};
  for f = 1:size (fields, 1)
    sel = T.kind(tags) == fields{f, 1};
    if any (sel)
      x = qel_tag_read (V, T, tags(sel), fields{f, 3});
      ch.(fields{f, 2})(owner(sel)) = x(1, :);
    end
  end
  sel = find (T.kind(tags) == C.FIFF_CH_LOC & T.size(tags) >= 4 * C.CH_LOC_LEN);
  if ~isempty (sel)
    x = qel_tag_read (V, T, tags(sel), 'float');
    ch.loc(:, owner(sel)) = x(1:C.CH_LOC_LEN, :);
  end
  for j = find (T.kind(tags) == C.FIFF_CH_DACQ_NAME)
    t = tags(j);
    new = qel_tag_read (V, T, t, 'name');
    old = ch.ch_name{owner(j)};
    rename(:, end + 1) = {old; new};
    ch.ch_name{owner(j)} = new;
  end
end
