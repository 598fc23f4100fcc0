function S = qel_stc_files (F, only_w)
%QEL_STC_FILES  The files of a source estimate, found as read_source_estimate finds them.
%
%   S = qel_stc_files (F, only_w): S.kind 'surface' (S.files the -lh and
%   -rh files) or 'volume' (one -vl or -vol file), S.fmt 'stc' or 'w'.
%   F is an existing file (-lh or -rh names either hemisphere, both read)
%   or the stem of both.  With only_w only w files are taken.  A missing
%   hemisphere or no file is qel_core:fileOpen, a name MNE-Python refuses
%   qel_core:badArgument.
  if ~ischar (F) || isempty (F) || size (F, 1) ~= 1
    error ('qel_core:badArgument', 'F must be a file name');
  end
  base = F;
  fmt = '';
  if exist (F, 'file') == 2
    if ends_with (F, {'-vl.stc', '-vol.stc', '-vl.w', '-vol.w'})
      fmt = 'stc';
      if ends_with (F, {'.w'})
        fmt = 'w';
      end
      if only_w && ~strcmp (fmt, 'w')
        error ('qel_core:badArgument', '%s is not a w file (qel_read_stc reads it)', F);
      end
      S = struct ('kind', 'volume', 'fmt', fmt, 'files', {{F}});
      return;
    elseif ends_with (F, {'.stc'})
      if only_w
        error ('qel_core:badArgument', '%s is not a w file (qel_read_stc reads it)', F);
      end
      fmt = 'stc';
      base = stem (F, {'-lh.stc', '-rh.stc'}, 'an .stc');
    elseif ends_with (F, {'.w'})
      fmt = 'w';
      base = stem (F, {'-lh.w', '-rh.w'}, 'a .w');
    elseif ends_with (F, {'.h5'})
      error ('qel_core:unsupported', '%s is an HDF5 source estimate; .stc and .w files are read', F);
    else
      error ('qel_core:badArgument', '%s: unknown ending; source estimates end in -lh.stc, -rh.stc, -vl.stc, -lh.w, ...', F);
    end
  end
  exts = {'stc', 'w'};
  if only_w
    exts = {'w'};
  end
  some = false;
  for e = exts
    names = {[base, '-lh.', e{1}], [base, '-rh.', e{1}]};
    there = [exist(names{1}, 'file'), exist(names{2}, 'file')] == 2;
    if all (there) && ~(strcmp (e{1}, 'stc') && strcmp (fmt, 'w'))
      S = struct ('kind', 'surface', 'fmt', e{1}, 'files', {names});
      return;
    end
    some = some || any (there);
  end
  if some
    error ('qel_core:fileOpen', 'a hemisphere is missing for %s (both -lh and -rh files are read)', F);
  end
  error ('qel_core:fileOpen', 'no source estimate file found for %s', F);
end

function yes = ends_with (F, ends)
  yes = false;
  for e = ends
    n = numel (e{1});
    yes = yes || (numel (F) >= n && strcmp (F(end - n + 1:end), e{1}));
  end
end

function base = stem (F, ends, what)
  if ~ends_with (F, ends)
    error ('qel_core:badArgument', '%s: %s file name must end with its hemisphere (%s or %s)', F, what, ends{:});
  end
  base = F(1:end - numel (ends{1}));
end
