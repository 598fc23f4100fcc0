function qel_out_int (W, kind, v, what)
%QEL_OUT_INT  An int tag of every value of v; none for [] (an item not there).
%
%   qel_out_int (W, kind, v): v as int32.
%   qel_out_int (W, kind, v, what): v checked first: a value that is not a
%   whole int32 number is qel_core:badArgument, the message naming what
%   (such as 'the info''s value'), the value and the tag kind.
  if isempty (v)
    return;
  end
  C = qel_tag_codes ();
  if nargin > 3
    v = double (v(:));
    bad = find (~isfinite (v) | v ~= fix (v) | abs (v + 0.5) > 2 ^ 31, 1);
    if ~isempty (bad)
      error ('qel_core:badArgument', '%s %g for tag kind %d is not a whole int32 number', what, v(bad), kind);
    end
  end
  % Header and values are int32: one write.
  n = numel (v);
  count = fwrite (W.fid, [kind; C.FIFFT_INT; 4 * n; 0; double(v(:))], 'int32');
  if count ~= 4 + n
    qel_out_count (W, count, 4 + n);
  end
end
