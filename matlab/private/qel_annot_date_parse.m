function us = qel_annot_date_parse (t)
%QEL_ANNOT_DATE_PARSE  A UTC time of the text forms of annotations in microseconds.
%
%   us = qel_annot_date_parse (t): t 'YYYY-MM-DD', 'YYYY-MM-DD HH:MM:SS'
%   or with a fraction of 1 to 6 digits (a T for the space too), spaces
%   around it aside; us the whole microseconds since 1970-01-01 00:00:00
%   UTC, or NaN for text of any other form or a date that does not exist.
  us = NaN;
  if any (t > 127)
    return;                                    % and no regexp of bytes that may not be UTF-8
  end
  m = regexp (strtrim (t), '^(\d{4})-(\d\d)-(\d\d)(?:[ T](\d\d):(\d\d):(\d\d)(?:\.(\d{1,6}))?)?$', 'tokens', 'once');
  if isempty (m)
    return;
  end
  m(end + 1:7) = {''};
  f = m{7};
  v = str2double (m(1:6));
  v(isnan (v)) = 0;
  [y, mo, d] = deal (v(1), v(2), v(3));
  leap = mod (y, 4) == 0 && (mod (y, 100) ~= 0 || mod (y, 400) == 0);
  mdays = [31, 28 + leap, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31];
  if y < 1 || mo < 1 || mo > 12 || d < 1 || d > mdays(mo) || v(4) > 23 || v(5) > 59 || v(6) > 59
    return;
  end
  % The count of days of a civil date (the proleptic Gregorian calendar).
  y = y - (mo <= 2);
  era = floor (y / 400);
  yoe = y - era * 400;
  doy = floor ((153 * (mo + 12 * (mo <= 2) - 3) + 2) / 5) + d - 1;
  doe = yoe * 365 + floor (yoe / 4) - floor (yoe / 100) + doy;
  day = era * 146097 + doe - 719468;
  frac = 0;
  if ~isempty (f)
    frac = str2double ([f, repmat('0', 1, 6 - numel (f))]);
  end
  us = ((day * 86400 + v(4) * 3600 + v(5) * 60 + v(6)) * 1e6) + frac;
end
