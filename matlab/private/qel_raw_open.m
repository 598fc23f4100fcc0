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
  with_raw = ~strcmp (mode, 'info');
  parts = struct ('src', {}, 'name', {}, 'T', {}, 'meas', {}, 'mi', {}, 'L', {});
  try
    name = F;
    while true
      if ~isempty (parts)
        [src, T] = qel_src_part_open (name, parts(1).src.name);
      elseif nargin < 4
        [src, T] = qel_src_part_open (name, '');
      end
      parts(end + 1).src = src;
      parts(end).name = name;
      [info, meas, mi] = qel_info_read (src, T);
      parts(end).T = T;
      parts(end).meas = meas;
      parts(end).mi = mi;
      if numel (parts) == 1
        R.info = info;
      elseif info.nchan ~= R.info.nchan || info.sfreq ~= R.info.sfreq
        error ('qel_core:badFile', '%s has %d channels at %g Hz, the first part %d at %g Hz', ...
               src.name, info.nchan, info.sfreq, R.info.nchan, R.info.sfreq);
      end
      if ~with_raw || (strcmp (mode, 'any') && numel (parts) == 1 && isempty (qel_raw_block (T, meas)))
        with_raw = false;
        break;
      end
      parts(end).L = qel_raw_layout (src, T, meas, R.info.nchan);
      if numel (parts) > 1
        check_belongs (parts(end - 1), parts(end), parts(1).src.name);
      end
      next = qel_src_next_part (src, T, {parts.name});
      if isempty (next)
        break;
      end
      name = next;
    end
  catch err
    qel_raw_close (struct ('parts', parts));
    rethrow (err);
  end
  R.parts = parts;
  R.has_raw = with_raw;
  if with_raw
    n = 0;
    for j = 1:numel (parts)
      n = n + parts(j).L.bounds(end);
    end
    R.info.first_samp = parts(1).L.first_samp;
    R.info.last_samp = parts(1).L.first_samp + n - 1;
    R.n_times = n;
  end
end

function check_belongs (A, B, first)
  % A the part before B.
  C = qel_tag_codes ();
  qel_src_same_set (A.src, A.T, B.src, B.T, first);
  ends = A.L.first_samp + A.L.bounds(end);
  rb = qel_raw_block (B.T, B.meas);
  t = qel_tag_dir (B.T, rb, C.FIFF_FIRST_SAMPLE);
  written = 0;
  if ~isempty (t)
    written = qel_tag_read (qel_src_span (B.src), B.T, t(1), 'count');
  end
  % MNE-Python's reader moves a part's first sample on by an opening skip.
  if B.L.first_samp ~= ends && written ~= ends
    error ('qel_core:badFile', ['%s, a part of %s, begins at sample %d, but the part before ends at ', ...
           'sample %d: the parts are not of one recording'], B.src.name, first, B.L.first_samp, ends - 1);
  end
end
