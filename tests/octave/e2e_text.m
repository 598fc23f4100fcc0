function s = e2e_text (t)
%E2E_TEXT  Text as MNE-Python gives it (code points, as a .mat file holds them) in the host's form.
%
%   s = e2e_text (t): in Octave the UTF-8 of the code points (up to 255,
%   as MNE-Python decodes FIFF text as Latin-1), as our readers give text.
  s = native2unicode (uint8 (double (t)), 'ISO-8859-1');
  s = reshape (s, 1, []);
end
