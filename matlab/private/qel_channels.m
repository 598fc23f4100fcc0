function [ch, rename] = qel_channels (Bs, at, T, parent, chtags, nchan, caller, name)
%QEL_CHANNELS  Channel records of a block, with their extended information.
%
%   [ch, rename] = qel_channels (Bs, at, T, parent, chtags, nchan, caller, name)
%
%   chtags: the channel-information tags of block parent, which must
%   number nchan.  ch holds 1 x nchan rows scanno, logno, kind, range, cal,
%   coil_type, unit, unit_mul, the 12 x nchan loc and the cell ch_name (the
%   record's 16-byte name up to its first NUL).  Channel-information blocks
%   in parent replace these values one channel each, long names among
%   them; rename is a 2 x n cell of (old; new) names.
  C = qel_codes ();
  chpos = at (chtags);
  if numel (chpos) ~= nchan
    error ('qel_core:badFile', '%s: %s has %d channel records for %d channels', caller, name, ...
           numel (chpos), nchan);
  end
  short = T.size(chtags) < C.CH_INFO_SIZE;
  if any (short)
    error ('qel_core:badFile', '%s: a channel record of %s is shorter than %d bytes', caller, name, C.CH_INFO_SIZE);
  end
  [scanno, logno, chkind, rc, coil, loc, unit] = qel_core (C.CMD_CH_INFO, Bs, chpos);
  ch.scanno = double (scanno);
  ch.logno = double (logno);
  ch.kind = double (chkind);
  ch.range = double (rc(1, :));
  ch.cal = double (rc(2, :));
  ch.coil_type = double (coil);
  ch.loc = double (loc);
  ch.unit = double (unit(1, :));
  ch.unit_mul = double (unit(2, :));
  ch.ch_name = cell (1, nchan);
  if nchan > 0
    % reshape: with one channel, a row indexed by a column gives a row
    nb = reshape (Bs(bsxfun (@plus, chpos + C.TAG_HEADER + C.CH_INFO_NAME, (1:C.CH_NAME_LEN)')), ...
                  C.CH_NAME_LEN, nchan);
    for j = 1:nchan
      z = find (nb(:, j) == 0, 1);
      if isempty (z)
        z = C.CH_NAME_LEN + 1;
      end
      ch.ch_name{j} = char (nb(1:z - 1, j)');
    end
  end
  [ch, rename] = extended_channels (Bs, at, T, parent, ch, nchan, caller, name);
end

function [ch, rename] = extended_channels (Bs, at, T, parent, ch, nchan, caller, name)
  % Channel-information blocks, one per channel in order, give values that
  % replace those of the records, long names among them.
  C = qel_codes ();
  rename = cell (2, 0);
  blocks = qel_find_blocks (T, C.FIFFB_CH_INFO, parent);
  if isempty (blocks)
    return;
  end
  if numel (blocks) ~= nchan
    error ('qel_core:badFile', '%s: %s has %d channel-information blocks for %d channels', ...
           caller, name, numel (blocks), nchan);
  end
  tags = find (ismember (T.block, blocks) & T.size >= 4);
  tags = tags(T.pos(tags) + C.TAG_HEADER + T.size(tags) <= T.len);
  [~, owner] = ismember (T.block(tags), blocks);
  I = C.CMD_INT32;
  F = C.CMD_FLOAT;
  fields = {C.FIFF_CH_SCAN_NO, 'scanno', I; C.FIFF_CH_LOGICAL_NO, 'logno', I; ...
            C.FIFF_CH_KIND, 'kind', I; C.FIFF_CH_RANGE, 'range', F; C.FIFF_CH_CAL, 'cal', F; ...
            C.FIFF_CH_UNIT, 'unit', I; C.FIFF_CH_UNIT_MUL, 'unit_mul', I; C.FIFF_CH_COIL_TYPE, 'coil_type', I};
  for f = 1:size (fields, 1)
    sel = T.kind(tags) == fields{f, 1};
    if any (sel)
      x = qel_core (fields{f, 3}, Bs, at (tags(sel)));
      ch.(fields{f, 2})(owner(sel)) = x(1, :);
    end
  end
  sel = find (T.kind(tags) == C.FIFF_CH_LOC & T.size(tags) >= 4 * C.CH_LOC_LEN);
  if ~isempty (sel)
    x = qel_core (F, Bs, at (tags(sel)));
    ch.loc(:, owner(sel)) = x(1:C.CH_LOC_LEN, :);
  end
  for j = find (T.kind(tags) == C.FIFF_CH_DACQ_NAME)
    t = tags(j);
    new = qel_until_nul (qel_tag_text (Bs, at (t), T.size(t)));
    old = ch.ch_name{owner(j)};
    rename(:, end + 1) = {old; new};
    ch.ch_name{owner(j)} = new;
  end
end
