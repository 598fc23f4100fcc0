function qel_write_events (F, events, varargin)
%QEL_WRITE_EVENTS  Write an event file: FIFF (-eve.fif, -eve.fif.gz) or text.
%
%   qel_write_events (F, events)
%   qel_write_events (F, events, 'overwrite', true)
%
%   Writes events, an n x 3 array of whole numbers (sample, value before,
%   value after; as qel_find_events and qel_read_events give them), as
%   MNE-Python's mne.write_events (F, events) writes them: a name ending
%   in .fif or .gz gets a FIFF event file (one events block with the event
%   list as int32 triples; .gz compressed), byte for byte MNE's but for the
%   machine identifier of the file id; any other name a text file, one
%   line '%6d %6d %3d' per event.  qel_read_events and mne.read_events read
%   it back.
%
%   The file is written under a temporary name in F's folder and renamed at
%   the end: on any error F is as it was.  An existing F is kept
%   (qel_core:fileExists) unless 'overwrite' is true.  A value that is not
%   a whole number, or (in FIFF) not a 32-bit one, is qel_core:badValue,
%   named by its row and column.
%
%   The files are put in place as qel_write_raw tells: checked on disk
%   (a short file is qel_core:writeFailed), all or none, a name taken
%   meanwhile kept, a symbolic link written through, permission bits kept.
%
%   Example:
%     ev = qel_find_events ('run01_raw.fif');
%     qel_write_events ('run01_raw-eve.fif', ev);
%
%   See also QEL_READ_EVENTS, QEL_FIND_EVENTS.

  try
    usage = 'usage: qel_write_events (F, events, ''overwrite'', false)';
    overwrite = qel_opt_overwrite (nargin, varargin, usage, 'qel_write_events', F);
    if ~isnumeric (events) || ~isreal (events) || ndims (events) ~= 2 || size (events, 2) ~= 3
      error ('qel_core:badArgument', 'events must be an n x 3 real array (sample, before, after), not %s %s', ...
             mat2str (size (events)), class (events));
    end
    [~, ~, ext] = fileparts (F);
    as_fif = any (strcmpi (ext, {'.fif', '.gz'}));
    ev = double (events);
    limit = 2 ^ 53;
    if as_fif
      limit = 2 ^ 31;
    end
    bad = find (~isfinite (ev) | ev ~= fix (ev) | ev >= limit | ev < -limit, 1);
    if ~isempty (bad)
      [r, c] = ind2sub (size (ev), bad);
      kind = 'a whole number';
      if as_fif
        kind = 'a 32-bit whole number';
      end
      error ('qel_core:badValue', 'events(%d, %d) = %g is not %s', r, c, ev(bad), kind);
    end

    qel_out_set ({F}, overwrite, @(W, k) write_events (W, ev, as_fif));
  catch err
    qel_err_rethrow (err, 'qel_write_events');
  end
end

function write_events (W, ev, as_fif)
  if as_fif
    C = qel_tag_codes ();
    qel_out_fiff (W, 'start');
    qel_out_block (W, C.FIFFB_MNE_EVENTS, 'start');
    qel_out_tag (W, C.FIFF_MNE_EVENT_LIST, C.FIFFT_INT, ev.', 'int32', 4);
    qel_out_block (W, C.FIFFB_MNE_EVENTS, 'end');
    qel_out_fiff (W, 'end');
  else
    text = '';
    if ~isempty (ev)                          % sprintf would print the format once
      text = sprintf ('%6d %6d %3d\n', ev.');
    end
    qel_out_count (W, fwrite (W.fid, text, 'char'), numel (text));
  end
end
