function R = qel_raw_open (F, mode, src, T)
%QEL_RAW_OPEN  Open a FIFF file (and the other parts of a split recording).
%
%   R = qel_raw_open (F, mode)
%   R = qel_raw_open (F, mode, src, T)
%
%   mode: 'info' reads the info only; 'raw' also the raw layout (a file
%   without raw data is an error); 'any' the raw layout when there is raw
%   data (R.has_raw says whether there was).
%
%   R.parts(j): src (an open byte source), T (its tags and blocks), meas
%   and mi (its measurement and info blocks) and, with the raw layout, L (its raw
%   layout, see qel_raw_layout).  R.info is the first part's measurement
%   info; with the raw layout its first_samp and last_samp span every part.
%   Close every source with qel_raw_close.  src and T, when given,
%   are F already opened (qel_src_open) and walked (qel_src_tags): they are
%   the first part, not opened again, and R owns src from then on (it is
%   closed with the recording, or here on an error).
%
%   The parts must say they belong together: the same measurement id (the
%   measurement block's parent-block id, which MNE-Python writes in every
%   part when the info has one, and the id the part before names it by),
%   and each part's first sample just after the part before ends.  Else
%   qel_core:badFile names the part (a set whose parts were written at
%   different times).

  if ~any (strcmp (mode, {'info', 'raw', 'any'}))
    if nargin >= 4
      qel_src_close (src);
    end
    error ('qel_core:badArgument', 'qel_raw_open: mode must be ''info'', ''raw'' or ''any''');
  end
  read = @(src, T, before) read_part (src, T, before, mode);
  if nargin >= 4
    S = qel_src_set (F, read, @check_belongs, src, T);
  else
    S = qel_src_set (F, read, @check_belongs);
  end
  items = [S.item];
  parts = struct ('src', {S.src}, 'name', {S.name}, 'T', {S.T}, 'meas', {items.meas}, ...
                  'mi', {items.mi}, 'L', {items.L});
  R.info = items(1).info;
  R.parts = parts;
  R.has_raw = ~isempty (items(1).L);
  R.name = parts(1).src.name;
  if R.has_raw
    n = 0;
    for j = 1:numel (parts)
      n = n + parts(j).L.bounds(end);
    end
    R.info.first_samp = parts(1).L.first_samp;
    R.info.last_samp = parts(1).L.first_samp + n - 1;
    R.n_times = n;
  end
end

function [P, more] = read_part (src, T, before, mode)
  % One part: its info, and its raw layout unless the mode or the first
  % part's lack of raw data says not.
  [P.info, P.meas, P.mi] = qel_info_read (src, T);
  P.L = [];
  if ~isempty (before)
    first = before(1).item.info;
    if P.info.nchan ~= first.nchan || P.info.sfreq ~= first.sfreq
      error ('qel_core:badFile', '%s has %d channels at %g Hz, the first part %d at %g Hz', ...
             src.name, P.info.nchan, P.info.sfreq, first.nchan, first.sfreq);
    end
  end
  more = ~strcmp (mode, 'info') && ~(strcmp (mode, 'any') && isempty (before) && isempty (qel_raw_block (T, P.meas)));
  if more
    nchan = P.info.nchan;
    if ~isempty (before)
      nchan = before(1).item.info.nchan;
    end
    P.L = qel_raw_layout (src, T, P.meas, nchan);
  end
end

function check_belongs (parts)
  % A the part before B, whose set (qel_src_same_set) is checked already.
  A = parts(end - 1);
  B = parts(end);
  C = qel_tag_codes ();
  ends = A.item.L.first_samp + A.item.L.bounds(end);
  rb = qel_raw_block (B.T, B.item.meas);
  t = qel_tag_dir (B.T, rb, C.FIFF_FIRST_SAMPLE);
  written = 0;
  if ~isempty (t)
    written = qel_tag_read (qel_src_span (B.src), B.T, t(1), 'count');
  end
  % MNE-Python's reader moves a part's first sample on by an opening skip.
  if B.item.L.first_samp ~= ends && written ~= ends
    error ('qel_core:badFile', ['%s, a part of %s, begins at sample %d, but the part before ends at ', ...
           'sample %d: the parts are not of one recording'], B.src.name, parts(1).src.name, ...
           B.item.L.first_samp, ends - 1);
  end
end
