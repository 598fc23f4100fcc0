function [ch, rename] = qel_channels (Bs, at, T, parent, chtags, nchan, caller, name)
%QEL_CHANNELS  Channel records of a block, with their extended information.
%
%   [ch, rename] = qel_channels (Bs, at, T, parent, chtags, nchan, caller, name)
%
%   chtags: the channel-information tags (203) of block parent, which must
%   number nchan.  ch holds 1 x nchan rows scanno, logno, kind, range, cal,
%   coil_type, unit, unit_mul, the 12 x nchan loc and the cell ch_name (the
%   record's 16-byte name up to its first NUL).  Channel-information blocks
%   (113) in parent replace these values one channel each, long names among
%   them; rename is a 2 x n cell of (old; new) names.
  chpos = at (chtags);
  if numel (chpos) ~= nchan
    error ('qel_core:badFile', '%s: %s has %d channel records for %d channels', caller, name, ...
           numel (chpos), nchan);
  end
  short = T.size(chtags) < 96;
  if any (short)
    error ('qel_core:badFile', '%s: a channel record of %s is shorter than 96 bytes', caller, name);
  end
  [scanno, logno, chkind, rc, coil, loc, unit] = qel_core (8, Bs, chpos);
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
    nb = reshape (Bs(bsxfun (@plus, chpos + 16 + 80, (1:16)')), 16, nchan);
    for j = 1:nchan
      z = find (nb(:, j) == 0, 1);
      if isempty (z)
        z = 17;
      end
      ch.ch_name{j} = char (nb(1:z - 1, j)');
    end
  end
  [ch, rename] = extended_channels (Bs, at, T, parent, ch, nchan, caller, name);
end

function [ch, rename] = extended_channels (Bs, at, T, parent, ch, nchan, caller, name)
  % Channel-information blocks (113), one per channel in order, give
  % values that replace those of the records, long names among them.
  rename = cell (2, 0);
  blocks = qel_find_blocks (T, 113, parent);
  if isempty (blocks)
    return;
  end
  if numel (blocks) ~= nchan
    error ('qel_core:badFile', '%s: %s has %d channel-information blocks for %d channels', ...
           caller, name, numel (blocks), nchan);
  end
  tags = find (ismember (T.block, blocks) & T.size >= 4);
  tags = tags(T.pos(tags) + 16 + T.size(tags) <= T.len);
  [~, owner] = ismember (T.block(tags), blocks);
  fields = {250, 'scanno', 17; 251, 'logno', 17; 252, 'kind', 17; 253, 'range', 18; ...
            254, 'cal', 18; 256, 'unit', 17; 257, 'unit_mul', 17; 350, 'coil_type', 17};
  for f = 1:size (fields, 1)
    sel = T.kind(tags) == fields{f, 1};
    if any (sel)
      x = qel_core (fields{f, 3}, Bs, at (tags(sel)));
      ch.(fields{f, 2})(owner(sel)) = x(1, :);
    end
  end
  sel = find (T.kind(tags) == 255 & T.size(tags) >= 48);
  if ~isempty (sel)
    x = qel_core (18, Bs, at (tags(sel)));
    ch.loc(:, owner(sel)) = x(1:12, :);
  end
  for j = find (T.kind(tags) == 258)
    t = tags(j);
    new = qel_until_nul (qel_tag_text (Bs, at (t), T.size(t)));
    old = ch.ch_name{owner(j)};
    rename(:, end + 1) = {old; new};
    ch.ch_name{owner(j)} = new;
  end
end
