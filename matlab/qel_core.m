%QEL_CORE  Fast decoding of FIFF files (MEG data) held in a uint8 array.
%
%   qel_core is a compiled extension module (MEX).  Read a whole FIFF file
%   into a uint8 array and call qel_core(code, ...) to decode pieces of it:
%
%     fid = fopen('run01_raw.fif', 'r'); B = fread(fid, Inf, '*uint8')'; fclose(fid);
%     qel_core(1, B)                          % 1 when B opens like a FIFF file
%     [kind, type, size, next] = qel_core(7, B, numel(B));   % every tag
%     pos = fiff_tag_positions(size);         % byte position of each tag
%
%   Called with no arguments it prints its usage and returns a banner.
%
%   Errors are raised with identifiers qel_core:badArgument,
%   qel_core:badValue, qel_core:outOfRange and qel_core:badWeights;
%   the tag walk warns with qel_core:truncated and qel_core:tagListFull.
