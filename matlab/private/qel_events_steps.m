function S = qel_events_steps (R, picks, uint_cast)
%QEL_EVENTS_STEPS  Where the values of some channels change, window by window.
%
%   S = qel_events_steps (R, picks, uint_cast)
%
%   The samples of channels picks (1-based) of recording R are taken as
%   find_events takes them: each calibrated value truncated toward zero to
%   an integer, modulo 2^16 with uint_cast, then its absolute value.
%   S.steps{c} is k x 3: the sample (0-based, from the first sample of the
%   recording) where channel c takes a new value, the value before and the
%   value after.  S.first(c) is its first value, S.negative(c) says it had
%   values below zero.  The recording is read through qel_raw_data in
%   windows of about 8 MB of doubles.
  n = R.n_times;
  nc = numel (picks);
  W = max (1, floor (1048576 / max (1, nc)));
  S.first = zeros (1, nc);
  S.negative = false (1, nc);
  acc = cell (nc, 0);
  prev = [];
  for s = 0:W:n - 1
    e = min (n, s + W);
    X = fix (qel_raw_data (R, picks, s, e, 'double'));
    if uint_cast
      X = mod (X, 65536);
    end
    S.negative = S.negative | any (X < 0, 2)';
    X = abs (X);
    if isempty (prev)
      S.first = X(:, 1)';
      Y = X;
      base = 0;
    else
      Y = [prev, X];
      base = s - 1;
    end
    D = Y(:, 2:end) ~= Y(:, 1:end - 1);
    if any (D(:))
      chunk = cell (nc, 1);
      for c = 1:nc
        k = find (D(c, :));
        chunk{c} = [base + k; Y(c, k); Y(c, k + 1)]';
      end
      acc(:, end + 1) = chunk;
    end
    prev = X(:, end);
  end
  S.steps = cell (1, nc);
  for c = 1:nc
    S.steps{c} = zeros (0, 3);
    if ~isempty (acc)
      S.steps{c} = vertcat (zeros (0, 3), acc{c, :});
    end
  end
end
