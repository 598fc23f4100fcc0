function t = e2e_tag (kind, type, payload)
%E2E_TAG  One FIFF tag as uint8 bytes: the big-endian header (next 0), then
%  the payload (a uint8 row).
  hdr = [kind type numel(payload) 0];
  t = [e2e_be(int32 (hdr)), uint8(payload(:).')];
end
