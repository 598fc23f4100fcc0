function [M, info] = qel_comp_plan (info, grade, src)
%QEL_COMP_PLAN  The operator and the info of a recording read at a compensation grade.
%
%   [M, info] = qel_comp_plan (info, grade, src)
%
%   As MNE-Python's apply_gradient_compensation (grade) of a recording
%   read from file: M is the nchan x nchan operator from the grade the
%   data are stored at (qel_comp_matrix), [] when they are at grade
%   already; info has the grade in the coil types of its MEG channels.
%   grade must be a whole number 0 or more (qel_core:badArgument) that the
%   file can reach: its own, or, when the file has the matrix of its own
%   (or is at 0), 0 and the grades of its matrices (else
%   qel_core:noCompensation, naming those it can reach).  A matrix of a
%   CTF kind that MNE-Python maps to no grade (G2OI, G3OI: it keeps the
%   kind as CTF stores it, 1194479433 for G2OI) is no grade: MNE-Python
%   puts that number into the coil types, which no int32 holds.  A
%   file with no MEG channel is at 0 and stays there.  src names the file.
  C = qel_tag_codes ();
  if ~isnumeric (grade) || ~isreal (grade) || ~isscalar (grade) || ~isfinite (grade) ...
     || grade < 0 || grade ~= fix (grade)
    error ('qel_core:badArgument', 'compensation must be a grade, a whole number 0 or more, not %s', ...
           value_text (grade));
  end
  grade = double (grade);
  M = [];
  now = qel_comp_grade (info, src);
  kinds = [info.comps.kind];
  % A grade times COIL_GRADE_SHIFT must fit the coil types' int32.
  other = unique (kinds(kinds >= C.COIL_GRADE_SHIFT / 2));
  kinds = kinds(kinds < C.COIL_GRADE_SHIFT / 2);
  if isempty (now)
    if grade ~= 0
      error ('qel_core:noCompensation', ['compensation %d is not a grade of %s: it has no MEG ', ...
             'channels, whose data are at grade 0 only'], grade, src);
    end
    return;
  end
  if grade == now
    return;
  end
  from_ok = now == 0 || any (kinds == now);
  if ~from_ok || (grade ~= 0 && ~any (kinds == grade))
    if isempty (kinds) && isempty (other)
      has = 'no compensation matrices';
    elseif isempty (kinds)
      has = 'no compensation matrix of a grade';
    else
      has = ['compensation matrices for ', grade_list(unique (kinds))];
    end
    if ~isempty (other)
      has = sprintf ('%s (and matrices of CTF kind%s %s, which are no grade)', has, ...
                     repmat ('s', 1, numel (other) > 1), strjoin (arrayfun (@ctf_kind, other, 'UniformOutput', false), ', '));
    end
    if from_ok
      reach = grade_list (unique ([0, kinds]));
    else
      reach = sprintf ('grade %d only (no matrix undoes it)', now);
    end
    error ('qel_core:noCompensation', ['compensation %d is not a grade of %s: its data are at grade %d ', ...
           'and it has %s, so it can be read at %s'], grade, src, now, has, reach);
  end
  M = qel_comp_matrix (info, now, grade, src);
  meg = find ([info.chs.kind] == C.FIFFV_MEG_CH);
  for k = meg
    info.chs(k).coil_type = info.chs(k).coil_type + (grade - now) * C.COIL_GRADE_SHIFT;
  end
end

function s = grade_list (g)
  s = strjoin (arrayfun (@(x) sprintf ('%d', x), g, 'UniformOutput', false), ', ');
  if numel (g) == 1
    s = ['grade ', s];
  else
    s = ['grades ', s];
  end
end

function s = ctf_kind (k)
  % A CTF kind by its four letters, as CTF names them (0x47324F49 is G2OI).
  b = double (bitand (bitshift (uint32 (k), [-24, -16, -8, 0]), uint32 (255)));
  if k <= intmax ('uint32') && k == fix (k) && all (b >= 32 & b <= 126)
    s = sprintf ('%s (%d)', char (b), k);
  else
    s = sprintf ('%d', k);
  end
end

function s = value_text (v)
  if isnumeric (v) && isscalar (v)
    s = num2str (v);
  elseif ischar (v) && size (v, 1) <= 1
    s = ['''', v, ''''];
  else
    s = sprintf ('%s %s', mat2str (size (v)), class (v));
  end
end
