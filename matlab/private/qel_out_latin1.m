function bytes = qel_out_latin1 (text, what)
%QEL_OUT_LATIN1  The Latin-1 bytes MNE-Python writes for a text.
%
%   bytes = qel_out_latin1 (text, what): text as our readers give
%   it (bytes as characters) or as typed (UTF-8 in Octave).  Text that is
%   valid UTF-8 beyond ASCII is decoded first, as MNE-Python's str holds
%   it; any other text is taken as Latin-1 bytes already.  A character
%   beyond Latin-1, which MNE-Python cannot encode, is qel_core:badValue,
%   naming what.  The result is a char row of byte values.  Text already
%   in Latin-1 bytes comes back as it is, unless its bytes above 127 also
%   read as UTF-8 (such as the bytes C3 A9): those are taken as UTF-8.
%
%   names = qel_out_latin1 (names, what): the same of each text of a cell.
  % ASCII rows are their own bytes: the common case, without a call per text.
  if iscell (text)
    if all (cellfun ('isclass', text, 'char')) && all (cellfun ('size', text, 1) == 1) && all ([text{:}] < 128)
      bytes = text;
    else
      bytes = cellfun (@(t) qel_out_latin1 (t, what), text, 'UniformOutput', false);
    end
    return;
  end
  if ischar (text) && size (text, 1) == 1 && all (text < 128)
    bytes = text;
    return;
  end
  c = double (reshape (text, 1, []));
  if any (c > 255)
    cp = c;                                    % MATLAB's UTF-16 text
  else
    cp = utf8_points (c);
    if isempty (cp) && ~isempty (c)
      cp = c;
    end
  end
  bad = find (cp > 255, 1);
  if ~isempty (bad)
    error ('qel_core:badValue', '%s holds the character U+%04X, which a FIFF text (Latin-1) cannot hold', ...
           what, cp(bad));
  end
  bytes = char (cp);
end

function cp = utf8_points (c)
  % The code points of UTF-8 bytes c; [] when c is not UTF-8 (or ASCII).
  cp = [];
  if all (c < 128)
    cp = c;
    return;
  end
  out = zeros (1, numel (c));
  n = 0;
  k = 1;
  while k <= numel (c)
    b = c(k);
    if b < 128
      len = 1;
      v = b;
    elseif b >= 194 && b < 224
      len = 2;
      v = b - 192;
    elseif b >= 224 && b < 240
      len = 3;
      v = b - 224;
    elseif b >= 240 && b < 245
      len = 4;
      v = b - 240;
    else
      return;
    end
    if k + len - 1 > numel (c)
      return;
    end
    tail = c(k + 1:k + len - 1);
    if any (tail < 128 | tail >= 192)
      return;
    end
    for t = tail
      v = v * 64 + (t - 128);
    end
    if (len == 3 && v < 2048) || (len == 4 && (v < 65536 || v > 1114111))
      return;                                  % an overlong or out-of-range form
    end
    n = n + 1;
    out(n) = v;
    k = k + len;
  end
  cp = out(1:n);
end
