function qel_stc_write (W, p, fmt)
%QEL_STC_WRITE  One .stc or w file through qel_out_open's W (big-endian).
%
%   qel_stc_write (W, p, 'stc'): 1000 tmin and 1000 tstep as float32, the
%   vertex count and vertices as uint32, the time count, then the data
%   time after time as float32, as MNE-Python's _write_stc writes them.
%   qel_stc_write (W, p, 'w'): two zero bytes, the count in 3 bytes, then
%   each vertex in 3 bytes and its value as float32.
  nv = numel (p.vertices);
  if strcmp (fmt, 'w')
    v = p.vertices;
    x = typecast (single (p.data(:).'), 'uint32');
    x = double (x);
    r = [floor(v / 65536); mod(floor (v / 256), 256); mod(v, 256); ...
         floor(x / 16777216); mod(floor (x / 65536), 256); mod(floor (x / 256), 256); mod(x, 256)];
    b = [0, 0, floor(nv / 65536), mod(floor (nv / 256), 256), mod(nv, 256), r(:).'];
    qel_out_count (W, fwrite (W.fid, b, 'uint8'), numel (b));
    return;
  end
  count = fwrite (W.fid, [1000 * p.tmin; 1000 * p.tstep], 'float32');
  count = count + fwrite (W.fid, [nv; p.vertices(:); size(p.data, 2)], 'uint32');
  count = count + fwrite (W.fid, p.data, 'float32');     % time after time
  qel_out_count (W, count, 3 + nv + 1 + numel (p.data));
end
