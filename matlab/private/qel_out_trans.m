function qel_out_trans (W, from, to, T)
%QEL_OUT_TRANS  A coordinate transform tag: the frames, then the 4 x 4 T
%  and its inverse, each as its rotation by rows and its translation, float.
%
%   qel_out_trans (W, tr): the same of a struct from, to, trans.
  C = qel_tag_codes ();
  if nargin == 2
    T = from.trans;
    to = from.to;
    from = from.from;
  end
  % numpy inverts by solving T X = I (LU with partial pivoting), and so
  % does this: inv would give other signs of zero.
  if all (T(:) == [1; 0; 0; 0; 0; 1; 0; 0; 0; 0; 1; 0; 0; 0; 0; 1])
    Ti = eye (4);     % the solve's own result for I (+0 off the diagonal), a tenth of its time
  else
    Ti = T \ eye (4);
  end
  x = [reshape(T(1:3, 1:3).', [], 1); T(1:3, 4); reshape(Ti(1:3, 1:3).', [], 1); Ti(1:3, 4)];
  count = fwrite (W.fid, [C.FIFF_COORD_TRANS; C.FIFFT_COORD_TRANS_STRUCT; 8 + 4 * numel(x); 0; from; to], 'int32');
  count = count + fwrite (W.fid, x, 'float32');
  qel_out_count (W, count, 6 + numel (x));
end
