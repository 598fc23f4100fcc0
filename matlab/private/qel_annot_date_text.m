function t = qel_annot_date_text (us, form)
%QEL_ANNOT_DATE_TEXT  UTC times in microseconds as the text forms of annotations write them.
%
%   t = qel_annot_date_text (us, form): us a row of whole microseconds
%   since 1970-01-01 00:00:00 UTC; t a 1 x n cell of 'YYYY-MM-DD
%   HH:MM:SS.ffffff'.  form 'txt' is that always; form 'csv' is the form
%   pandas gives a column of times, milliseconds when none has a
%   fraction of them, but with the fraction when none has any (pandas
%   writes whole seconds or the date alone, from which MNE-Python reads
%   no orig_time).
  us = reshape (us, 1, []);
  day = floor (us / 86400e6);
  rest = us - day * 86400e6;
  sec = floor (rest / 1e6);
  frac = rest - sec * 1e6;
  % The civil date of a count of days (the proleptic Gregorian calendar).
  z = day + 719468;
  era = floor (z / 146097);
  doe = z - era * 146097;
  yoe = floor ((doe - floor (doe / 1460) + floor (doe / 36524) - floor (doe / 146096)) / 365);
  doy = doe - (365 * yoe + floor (yoe / 4) - floor (yoe / 100));
  mp = floor ((5 * doy + 2) / 153);
  d = doy - floor ((153 * mp + 2) / 5) + 1;
  m = mp + 3 - 12 * (mp >= 10);
  y = yoe + era * 400 + (m <= 2);
  fmt = '%04d-%02d-%02d %02d:%02d:%02d.%06d\n';
  hh = floor (sec / 3600);
  mi = floor ((sec - hh * 3600) / 60);
  v = [y; m; d; hh; mi; sec - hh * 3600 - mi * 60; frac];
  if strcmp (form, 'csv') && ~any (mod (frac, 1000)) && any (frac)
    fmt = '%04d-%02d-%02d %02d:%02d:%02d.%03d\n';
    v(7, :) = frac / 1000;
  end
  t = strsplit (sprintf (fmt, v), sprintf ('\n'));
  t = t(1:numel (us));
end
