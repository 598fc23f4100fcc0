function build_qel_core(outdir)
%BUILD_QEL_CORE  Build the qel_core MEX module with MATLAB's mex.
%
%   build_qel_core            builds qel_core.<mexext> into this folder
%   build_qel_core(outdir)    builds it into outdir
%
%   Beside it, qel_encode.<mexext>: the writers' second module (src/encode/;
%   without it they write the same bytes through the host's casts).
%
%   Needs a C++17 compiler set up for MATLAB (see "mex -setup C++").  Runs
%   from the source tree (matlab/ beside src/) or from the unpacked Octave
%   package (inst/ beside src/).  The module's sources are those listed in
%   src/sources.txt; they include MATLAB's own mex.h (src/host holds only
%   the built-in host of the unit tests and is not compiled here).  Put the
%   output folder on the path; qel_core.m beside the module gives
%   "help qel_core".
%
%   See also QEL_CORE, MEX.

  here = fileparts (mfilename ('fullpath'));
  root = fileparts (here);
  if nargin < 1
    outdir = here;
  end
  src = fullfile (root, 'src');

  names = read_lines (fullfile (src, 'sources.txt'));
  if isempty (names)
    error ('build_qel_core: %s lists no sources', fullfile (src, 'sources.txt'));
  end
  sources = cell (1, numel (names));
  for k = 1:numel (names)
    sources{k} = fullfile (src, strrep (names{k}, '/', filesep));
    if ~exist (sources{k}, 'file')
      error ('build_qel_core: %s lists %s, which is missing', fullfile (src, 'sources.txt'), sources{k});
    end
  end

  % src/exact_flags.txt keeps (s*scale + offset)*factor unfused, as in the
  % other builds; recent MSVC does not contract under /fp:precise and takes
  % no such flag.
  if ispc
    flags = 'COMPFLAGS=$COMPFLAGS /std:c++17';
  else
    exact = read_lines (fullfile (src, 'exact_flags.txt'));
    flags = ['CXXFLAGS=$CXXFLAGS -std=c++17', sprintf(' %s', exact{:})];
  end
  mex ('-outdir', outdir, '-output', 'qel_core', ['-I', src], flags, sources{:});
  fprintf ('built %s\n', fullfile (outdir, ['qel_core.', mexext]));
  % The writers' second module, where its sources are (the writers fall
  % back to the host's casts without it: the same bytes, slower).
  enc = {fullfile(src, 'encode', 'qel_encode.cpp'), fullfile(src, 'encode', 'encode.cpp')};
  if all (cellfun (@(f) exist (f, 'file') == 2, enc))
    mex ('-outdir', outdir, '-output', 'qel_encode', ['-I', src], flags, enc{:});
    fprintf ('built %s\n', fullfile (outdir, ['qel_encode.', mexext]));
  end
end

function lines = read_lines (file)
  % The nonblank lines of a text file, trimmed.
  if ~exist (file, 'file')
    error ('build_qel_core: %s is missing: run this from the source tree or the unpacked package', file);
  end
  lines = regexp (fileread (file), '[^\r\n]+', 'match');
  lines = strtrim (lines);
  lines = lines(~cellfun (@isempty, lines));
end
