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
  % The bytes before the annotations, the same in every part.
  % Every part opens with the same head: formed once, its bytes kept.
  [head, P.head_bytes] = qel_out_measure (@(W) qel_info_write_head (W, P.info, P.type, P.reset_range));
  bids = strcmp (opt.split_naming, 'bids');
  names_of = @(n) qel_out_split_names (F, opt.split_naming, n, 'raw');
  one = names_of (1);
  if bids
    two = names_of (2);
    if exist (two{1}, 'file') && ~opt.overwrite
      error ('qel_core:fileExists', '%s exists (the name of a first part, should the file be split); pass ''overwrite'', true to replace it', two{1});
    end
  end
  [parts, P] = qel_raw_write_parts (P, head, @(n) names_of (max (n, 2)));
  n = numel (parts);
  names = names_of (n);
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
  qel_out_count (W, fwrite (W.fid, P.head_bytes, 'uint8'), numel (P.head_bytes));
  qel_annot_write (W, P.annot_out);
  qel_out_block (W, P.raw_block, 'start');
  p = parts(k);
  if p.first_samp ~= 0
    qel_out_int (W, C.FIFF_FIRST_SAMPLE, p.first_samp);
  end
  if k > 1
    qel_out_ref (W, C.FIFFV_ROLE_PREV_FILE, names{k - 1}, k - 2, P.meas_id);
  end
  % Runs of adjacent buffers with no skip between them, of about 8 MB at
  % most, each written in one go.
  nb = numel (p.bufs);
  per = numel (P.rows) * P.width;
  j = 1;
  while j <= nb
    if p.skip(j) > 0
      qel_out_int (W, C.FIFF_DATA_SKIP, p.skip(j));
    end
    e = j;
    bytes = (P.lasts(p.bufs(j)) - P.firsts(p.bufs(j))) * per;
    while e < nb && p.skip(e + 1) == 0 && p.bufs(e + 1) == p.bufs(e) + 1
      more = (P.lasts(p.bufs(e + 1)) - P.firsts(p.bufs(e + 1))) * per;
      if bytes + more > 2 ^ 23
        break;
      end
      bytes = bytes + more;
      e = e + 1;
    end
    b = p.bufs(j:e);
    qel_out_sample_tags (W, C.FIFF_DATA_BUFFER, P.type, P.data, P.rows, P.firsts(b(1)) + 1, P.lasts(b), ...
                         P.cals, [P.code, 0, 0]);
    j = e + 1;
  end
  if ftell (W.fid) ~= p.ends
    error ('qel_core:writeFailed', 'part %d of %s ends at byte %d, not %d as laid out', k, F, ftell (W.fid), p.ends);
  end
  if k < n
    [~, base, ext] = fileparts (names{k + 1});
    qel_out_ref (W, C.FIFFV_ROLE_NEXT_FILE, [base, ext], k, P.meas_id);
  end
  qel_out_block (W, P.raw_block, 'end');
  qel_out_block (W, C.FIFFB_MEAS, 'end');
  qel_out_fiff (W, 'end');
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
