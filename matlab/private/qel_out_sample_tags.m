function qel_out_sample_tags (W, kind, type, X, rows, c0, ends, f, how)
%QEL_OUT_SAMPLE_TAGS  Tags of adjacent sample buffers, as qel_out_tag writes each.
%
%   qel_out_sample_tags (W, kind, type, X, rows, c0, ends, f, how): one
%   tag of kind and FIFF type type per buffer, buffer j holding columns
%   ends(j - 1) + 1 to ends(j) of X (the first from column c0), encoded
%   as qel_out_encode (X, rows, ..., f, how) gives them (how(3) == 0).
%   With the module qel_encode the tags of a run are made in one call and
%   written in one fwrite (a call per buffer is most of a small file's
%   time); without it, a qel_out_tag per buffer.  The caller keeps a run
%   to a few MB.
  persistent module
  if isempty (module)
    module = exist ('qel_encode', 'file') == 3;
  end
  if ~module
    from = c0;
    for j = 1:numel (ends)
      [buf, prec, width] = qel_out_encode (X, rows, from, ends(j), f, how);
      qel_out_tag (W, kind, type, buf, prec, width);
      from = ends(j) + 1;
    end
    return;
  end
  words = qel_encode (3, X, rows, c0, ends(end), f, how, ends, [kind, type]);
  prec = 'uint32';
  if how(1) == 4
    prec = 'uint16';
  end
  qel_out_count (W, fwrite (W.fid, words, prec), numel (words));
end
