function [width, to_double, run] = qel_sample_type (type)
%QEL_SAMPLE_TYPE  How the reader decodes samples of a FIFF data type.
%
%   [width, to_double, run] = qel_sample_type (type): the bytes of one
%   sample, the qel_core command that decodes a tag of them to double, and
%   the one that decodes a run of them from a byte array; 0 where there is
%   none (width 0: not a sample type).  Double samples have no module
%   command and are decoded in the reader; the complex types are known by
%   width only.
  C = qel_codes ();
  width = 0;
  to_double = 0;
  run = 0;
  switch type
    case {C.FIFFT_SHORT, C.FIFFT_DAU_PACK16}
      width = 2; to_double = C.CMD_INT16; run = C.CMD_BE_INT16;
    case C.FIFFT_INT
      width = 4; to_double = C.CMD_INT32; run = C.CMD_BE_INT32;
    case C.FIFFT_FLOAT
      width = 4; to_double = C.CMD_FLOAT; run = C.CMD_BE_SINGLE;
    case {C.FIFFT_DOUBLE, C.FIFFT_COMPLEX_FLOAT}
      width = 8;
    case C.FIFFT_COMPLEX_DOUBLE
      width = 16;
  end
end
