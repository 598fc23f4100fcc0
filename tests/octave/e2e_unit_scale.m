function s = e2e_unit_scale (kind, coil)
%E2E_UNIT_SCALE  Expected command 9 factors: MEG (kind 1) by coil type
%  (planar gradiometers 1e13, VectorView magnetometers 1e15, other coils 0),
%  EEG (kind 2) 1e6, every other kind 1.
  s = ones (1, numel (kind));
  for j = 1:numel (kind)
    k = fix (kind(j));
    c = fix (coil(j));
    if k == 1
      if c == 2 || (c >= 3011 && c <= 3013)
        s(j) = 1e13;
      elseif c >= 3021 && c <= 3023
        s(j) = 1e15;
      else
        s(j) = 0;
      end
    elseif k == 2
      s(j) = 1e6;
    end
  end
end
