function ok = e2e_fieldtrip ()
%E2E_FIELDTRIP  Put FieldTrip's own code (../shared/fieldtrip) on the path.
%  OK = E2E_FIELDTRIP () adds FieldTrip beside the repository and its
%  Octave shims to the path, quiet, and returns true; false (nothing
%  added) when the folder is absent.
  src = e2e_dirs ();
  base = fullfile (fileparts (src), 'shared', 'fieldtrip');
  ok = exist (fullfile (base, 'fieldtrip', 'ft_defaults.m'), 'file') == 2;
  if ~ok
    return;
  end
  global ft_default
  ft_default = struct ('showlogo', 'no', 'trackcallinfo', 'no', 'showcallinfo', 'no', ...
                       'checkpath', 'once', 'trackusage', 'no');
  addpath (fullfile (base, 'fieldtrip'));
  % Its optional toolboxes are not there: their addpath warnings say nothing.
  w = warning ('off', 'all');
  evalc ('ft_defaults;');
  warning (w);
  % The shims after ft_defaults, so that they win over FieldTrip's copies.
  addpath (fullfile (base, 'octave-shims'));
end
