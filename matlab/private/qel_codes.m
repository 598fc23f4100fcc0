function C = qel_codes ()
%QEL_CODES  The FIFF codes, sizes and module command codes the reader uses.
%
%   C = qel_codes () is a struct of named constants: FIFF tag kinds
%   (FIFF_*), block kinds (FIFFB_*), data types (FIFFT_*), values (FIFFV_*)
%   with MNE-Python's names, the layout sizes of a tag header and a channel
%   record, the tag walk's bounds, and the qel_core command codes (CMD_*).
  persistent c
  if isempty (c)
    % Sizes (bytes)
    c.TAG_HEADER = 16;             % kind, type, size, next: four int32
    c.WALK_BIG_TAG = 65536;        % tags above this are stepped over by their headers
    c.WALK_WINDOW_MIN = 131072;
    c.WALK_WINDOW_MAX = 4194304;
    c.WALK_RUN_HEADERS = 4096;     % headers of a run of large tags read at a time

    % Tag kinds
    c.FIFF_FILE_ID = 100;
    c.FIFF_BLOCK_START = 104;
    c.FIFF_BLOCK_END = 105;

    % qel_core commands
    c.CMD_FILE_CHECK = 1;
    c.CMD_TAG_LIST = 7;
  end
  C = c;
end
