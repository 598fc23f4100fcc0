function [width, to_double, run, prec] = qel_tag_sample_type (type)
%QEL_TAG_SAMPLE_TYPE  How the reader decodes samples of a FIFF data type.
%
%   [width, to_double, run, prec] = qel_tag_sample_type (type): the bytes of
%   one sample, the qel_core command that decodes a tag of them to double,
%   the one that decodes a run of them from a byte array (0 where there is
%   none; width 0: not a sample type), and the fread precision that reads
%   them to double ('' for the types not read as samples).  Double samples
%   have no module command and are decoded in the reader; the complex types
%   are known by width only.  The table is built once: every tag read asks
%   it.
  persistent tab names
  if isempty (tab)
    C = qel_tag_codes ();
    rows = {C.FIFFT_SHORT,          2, C.CMD_INT16, C.CMD_BE_INT16,  'int16=>double'
            C.FIFFT_DAU_PACK16,     2, C.CMD_INT16, C.CMD_BE_INT16,  'int16=>double'
            C.FIFFT_INT,            4, C.CMD_INT32, C.CMD_BE_INT32,  'int32=>double'
            C.FIFFT_FLOAT,          4, C.CMD_FLOAT, C.CMD_BE_SINGLE, 'float32=>double'
            C.FIFFT_DOUBLE,         8, 0,           0,               'float64=>double'
            C.FIFFT_COMPLEX_FLOAT,  8, 0,           0,               ''
            C.FIFFT_COMPLEX_DOUBLE, 16, 0,          0,               ''};
    code = cell2mat (rows(:, 1));
    tab = zeros (3, max (code) + 1);
    tab(:, code + 1) = cell2mat (rows(:, 2:4)).';
    names = repmat ({''}, 1, max (code) + 1);
    names(code + 1) = rows(:, 5).';
  end
  if type >= 0 && type < size (tab, 2) && type == fix (type)
    width = tab(1, type + 1);
    to_double = tab(2, type + 1);
    run = tab(3, type + 1);
    prec = names{type + 1};
  else
    width = 0;
    to_double = 0;
    run = 0;
    prec = '';
  end
end
