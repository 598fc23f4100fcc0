function qel_out_finish (W, overwrite)
%QEL_OUT_FINISH  Put one file written through qel_out_open in its place.
%
%   qel_out_finish (W, overwrite): closes and checks W (qel_out_seal) and
%   puts it in place (qel_out_place; overwrite default true, as qel_out_open
%   has checked the name).  On any error the temporary files are removed
%   and W.place is as it was.  Writers of sets use qel_out_set.
  if nargin < 2
    overwrite = true;
  end
  V = W;
  V.fid = -1;                                 % qel_out_seal closes it first thing
  try
    V = qel_out_seal (W);
    qel_out_place ({V}, overwrite);
  catch err
    qel_out_abort (V);
    rethrow (err);
  end
end
