function qel_raw_write (F, P, opt)
%QEL_RAW_WRITE  A raw-data file (or the parts of one) as MNE-Python's Raw.save writes it.
%
%   qel_raw_write (F, P, opt): P from qel_raw_write_plan, opt as qel_write_raw
%   takes it (split_naming, overwrite).  Each part holds the file id; the
%   measurement block with its id and measurement info, the annotations
%   and the raw-data block: the first sample number (when not 0), a
%   reference to the part before (from the second part on), the buffers
%   of its samples, a reference to the part after (but for the last
%   part).  Where the parts are cut is found before any file is made
%   (qel_raw_write_parts); every part is written under a temporary name and
%   all are put in place at the end.  A part's name that exists is
%   qel_core:fileExists unless overwrite, and so is, for 'bids' naming,
%   the first part's split name (run_split-01_raw.fif), which Raw.save
%   keeps for itself.
  head = head_bytes (P);
  bids = strcmp (opt.split_naming, 'bids');
  one = qel_out_split_names (F, opt.split_naming, 1);
  if bids
    two = qel_out_split_names (F, 'bids', 2);
    if exist (two{1}, 'file') && ~opt.overwrite
      error ('qel_core:fileExists', '%s exists (the name of a first part, should the file be split); pass ''overwrite'', true to replace it', two{1});
    end
  end
  [parts, P] = qel_raw_write_parts (P, head, @(n) qel_out_split_names (F, opt.split_naming, max (n, 2)));
  n = numel (parts);
  names = qel_out_split_names (F, opt.split_naming, n);
  if n == 1
    names = one;
  end
  check_not_source (names, P.sources);
  for k = 2:n
    % Every part, before the first is begun (qel_out_open checks F).
    if exist (names{k}, 'file') && ~opt.overwrite
      error ('qel_core:fileExists', '%s exists (part %d of %s); pass ''overwrite'', true to replace it', ...
             names{k}, k, F);
    end
  end

  % Every part written and checked before any is put in place.
  qel_out_set (names, opt.overwrite, @(W, k) write_part (W, k, P, parts, names, F));
  if bids && n > 1 && exist (one{1}, 'file') && opt.overwrite
    % Raw.save writes the first part as F and moves it to its split name.
    delete (one{1});
  end
end

function write_part (W, k, P, parts, names, F)
  C = qel_tag_codes ();
  n = numel (parts);
  write_head (W, P);
  qel_annot_write (W, P.annot_out);
  qel_out_tag (W, C.FIFF_BLOCK_START, C.FIFFT_INT, P.raw_block, 'int32', 4);
  p = parts(k);
  if p.first_samp ~= 0
    qel_out_tag (W, C.FIFF_FIRST_SAMPLE, C.FIFFT_INT, p.first_samp, 'int32', 4);
  end
  if k > 1
    reference (W, C.FIFFV_ROLE_PREV_FILE, names{k - 1}, k - 2, P.meas_id);
  end
  for j = 1:numel (p.bufs)
    if p.skip(j) > 0
      qel_out_tag (W, C.FIFF_DATA_SKIP, C.FIFFT_INT, p.skip(j), 'int32', 4);
    end
    b = p.bufs(j);
    cols = P.firsts(b) + 1:P.lasts(b);
    buf = bsxfun (@rdivide, double (P.data(P.rows, cols)), P.cals);
    if ~P.reset_range
      buf = fix (buf);
    end
    buf = cast (buf, P.cls);
    qel_out_tag (W, C.FIFF_DATA_BUFFER, P.type, buf, P.prec, P.width);
  end
  if ftell (W.fid) ~= p.ends
    error ('qel_core:writeFailed', 'part %d of %s ends at byte %d, not %d as laid out', k, F, ftell (W.fid), p.ends);
  end
  if k < n
    [~, base, ext] = fileparts (names{k + 1});
    reference (W, C.FIFFV_ROLE_NEXT_FILE, [base, ext], k, P.meas_id);
  end
  qel_out_tag (W, C.FIFF_BLOCK_END, C.FIFFT_INT, P.raw_block, 'int32', 4);
  qel_out_tag (W, C.FIFF_BLOCK_END, C.FIFFT_INT, C.FIFFB_MEAS, 'int32', 4);
  qel_out_fiff (W, 'end');
end

function write_head (W, P)
  C = qel_tag_codes ();
  qel_out_fiff (W, 'start');
  qel_out_tag (W, C.FIFF_BLOCK_START, C.FIFFT_INT, C.FIFFB_MEAS, 'int32', 4);
  qel_out_id (W, C.FIFF_BLOCK_ID);
  qel_info_write (W, P.info, P.type, P.reset_range);
end

function n = head_bytes (P)
  % The bytes before the annotations, the same in every part.
  n = qel_out_measure (@(W) write_head (W, P));
end

function reference (W, role, name, num, meas_id)
  C = qel_tag_codes ();
  qel_out_tag (W, C.FIFF_BLOCK_START, C.FIFFT_INT, C.FIFFB_REF, 'int32', 4);
  qel_out_tag (W, C.FIFF_REF_ROLE, C.FIFFT_INT, role, 'int32', 4);
  qel_out_string (W, C.FIFF_REF_FILE_NAME, name);
  if ~isempty (meas_id)
    qel_out_tag (W, C.FIFF_REF_FILE_ID, C.FIFFT_ID_STRUCT, meas_id, 'int32', 4);
  end
  qel_out_tag (W, C.FIFF_REF_FILE_NUM, C.FIFFT_INT, num, 'int32', 4);
  qel_out_tag (W, C.FIFF_BLOCK_END, C.FIFFT_INT, C.FIFFB_REF, 'int32', 4);
end

function check_not_source (names, sources)
  % The data may still be read from there (as Raw.save refuses to write a
  % recording it reads from onto itself).
  hit = find (ismember (names, sources), 1);
  if ~isempty (hit)
    error ('qel_core:sameFile', ['%s is a file the raw data were read from (raw.filenames): ', ...
           'write to another name'], names{hit});
  end
end
