function R = qel_json_decode_reject (s, what)
%QEL_JSON_DECODE_REJECT  The rejection parameters an epochs file stores, as JSON.
%
%   R = qel_json_decode_reject (s, what): s is the text of the file's
%   FIFF_MNE_EPOCHS_REJECT_FLAT tag, such as
%   {"reject": {"eeg": 4e-05}, "flat": {"eeg": 0}, "reject_tmin": -0.1};
%   R has the fields reject, flat (structs of thresholds, their keys in
%   the file's order; [] for none or an empty object), reject_tmin and
%   reject_tmax ([] for none or null).  A number with neither a point nor
%   an exponent is int64, as json.loads makes it an int (written back so);
%   the others double (NaN, Infinity and -Infinity too).  A later key
%   overrides an earlier one in its place, as json.loads does.  Anything
%   else (another key, a threshold that is not a number >= 0, a channel
%   type that is not a name) is a qel_core:badFile error naming what.
%   The text is decoded by qel_json_decode; this checks its shape.
  as = 'JSON of rejection parameters';
  R = struct ('reject', [], 'flat', [], 'reject_tmin', [], 'reject_tmax', []);
  v = qel_json_decode (s, what, as);
  if ~isstruct (v)
    bad (what, 'it is not an object');
  end
  v = as_struct (v, what);
  for f = fieldnames (v)'
    k = f{1};
    x = v.(k);
    switch k
      case {'reject', 'flat'}
        if isnumeric (x) && isempty (x)
          continue;                                  % null: none
        end
        if ~isstruct (x)
          bad (what, sprintf ('its %s is not an object of thresholds', k));
        end
        for t = fieldnames (x)'
          y = x.(t{1});
          if ~isnumeric (y) || isempty (y) || isnan (double (y)) || y < 0
            bad (what, sprintf ('its %s threshold for %s is not a number >= 0', k, t{1}));
          end
        end
        if ~isempty (fieldnames (x))
          R.(k) = x;
        end
      case {'reject_tmin', 'reject_tmax'}
        if ~isnumeric (x) || (~isempty (x) && ~isfinite (double (x)))
          bad (what, sprintf ('its %s is not a time in seconds', k));
        end
        R.(k) = x;
      otherwise
        bad (what, sprintf ('it has the key "%s", which epochs do not take', qel_err_text (k)));
    end
  end
end

function S = as_struct (v, what)
  % An object as a struct, objects in it too; a later key overrides an
  % earlier one in its place, as json.loads does.
  S = struct ();
  for j = 1:numel (v.keys)
    k = v.keys{j};
    if ~isvarname (k)
      bad (what, sprintf ('its key "%s" is not a name', qel_err_text (k)));
    end
    x = v.values{j};
    if isstruct (x)
      x = as_struct (x, what);
    end
    S.(k) = x;
  end
end

function bad (what, why)
  error ('qel_core:badFile', '%s is not JSON of rejection parameters: %s', what, why);
end
