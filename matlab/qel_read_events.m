function [events, event_id] = qel_read_events (F, varargin)
%QEL_READ_EVENTS  Read an event file: FIFF (-eve.fif) or text (.eve, .txt, .lst).
%
%   events = qel_read_events (F)
%   [events, event_id] = qel_read_events (F, 'include', ids, 'mask', m, ...)
%
%   The events of MNE-Python's mne.read_events (F, ...), bit for bit: an
%   n x 3 double, one row per event (sample, value before, value after).
%   F is a file name or the bytes of a FIFF event file as a uint8 vector.
%   A name ending in .fif or .gz is read as FIFF (the event list of its
%   first events block), any other as text: rows of whitespace-separated
%   numbers, '#' to the end of a line a comment, 3 columns (sample, before,
%   after) or 4 (the old form with the time in seconds second, left out);
%   each number is truncated toward zero.
%
%   event_id is an n x 2 cell {name, code; ...}, as qel_read_epochs gives
%   it and qel_epochs takes it: the event names the file gives (the FIFF
%   description 'name:id;...', or one comment per event); asking for it when the file gives none is the error
%   qel_core:noEventId, as return_event_id=True is there.
%
%   Options (name-value pairs, as those of read_events):
%     'include'    an event id or a vector of them: keep only these
%     'exclude'    an event id or a vector of them: drop these (ignored
%                  when include is given)
%     'mask', 'mask_type'
%                  an integer mask applied to both values, 'and' (default)
%                  or 'not_and'; rows whose values then agree are dropped
%                  (qel_core:maskedEvents warning).  With a mask, the first
%                  row of a text file is dropped when its id is 0 (the
%                  offset line), with a qel_core:eventOffsetLine warning.
%   No events left is the error qel_core:noEvents.
%
%   Example:
%     [ev, ids] = qel_read_events ('run01_raw-eve.fif', 'include', [1 2]);
%
%   See also QEL_FIND_EVENTS.

  try
    if nargin < 1
      error ('qel_core:badArgument', 'usage: [events, event_id] = qel_read_events (F, name, value, ...)');
    end
    opt = struct ('include', [], 'exclude', [], 'mask', [], 'mask_type', 'and');
    opt = qel_opt_parse (opt, varargin);
    include = ids_of (opt.include, 'include');
    exclude = ids_of (opt.exclude, 'exclude');
    mask = qel_events_mask_value (opt.mask);
    mask_type = qel_opt_choice (opt.mask_type, 'mask_type', {'and', 'not_and'});

    as_fif = isa (F, 'uint8');
    if ~as_fif
      if ~ischar (F) || isempty (F) || size (F, 1) ~= 1
        error ('qel_core:badArgument', 'F must be a file name or a uint8 vector of file bytes');
      end
      [~, ~, ext] = fileparts (F);
      as_fif = any (strcmpi (ext, {'.fif', '.gz'}));
    end
    if as_fif
      [events, event_id] = qel_events_fif (F);
    else
      events = qel_events_text (F);
      event_id = [];
      if ~isempty (mask) && ~isempty (events) && events(1, 3) == 0
        events = events(2:end, :);
        qel_err_warn ('qel_core:eventOffsetLine', 'the first row of %s (id 0) is left out', F);
      end
    end

    % pick_events
    if ~isempty (include)
      events = events(ismember (events(:, 3), include), :);
    elseif ~isempty (exclude)
      events = events(~ismember (events(:, 3), exclude), :);
    end
    if isempty (events)
      error ('qel_core:noEvents', 'no events found in %s', name_of (F));
    end
    if ~isempty (mask)
      n = size (events, 1);
      events = qel_events_mask (events, mask, mask_type);
      if size (events, 1) < n
        qel_err_warn ('qel_core:maskedEvents', '%d of %d events masked', n - size (events, 1), n);
      end
    end
    if nargout > 1
      if isempty (event_id)
        error ('qel_core:noEventId', '%s gives no event names', name_of (F));
      end
      event_id = [{event_id.name}; {event_id.id}].';   % {name, code; ...}, as qel_read_epochs gives it
    end
  catch err
    qel_err_rethrow (err, 'qel_read_events');
  end
end

function v = ids_of (v, what)
  if isempty (v) && isnumeric (v)
    v = [];
    return;
  end
  if ~isnumeric (v) || ~isreal (v) || ~isvector (v) || any (~isfinite (v(:)))
    error ('qel_core:badArgument', '%s must be an event id or a vector of them', what);
  end
  v = double (v(:));
end

function s = name_of (F)
  if ischar (F)
    s = F;
  else
    s = '<bytes>';
  end
end
