function build_qel_core(outdir)
%BUILD_QEL_CORE  Build the qel_core MEX module with MATLAB's mex.
%
%   build_qel_core            builds qel_core.<mexext> into this folder
%   build_qel_core(outdir)    builds it into outdir
%
%   Needs a C++17 compiler set up for MATLAB (see "mex -setup C++").  The
%   module's sources are src/gateway, src/codec, src/fiff and src/image of
%   the source tree; they include MATLAB's own mex.h (src/host holds only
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

  sources = {};
  dirs = {'gateway', 'codec', 'fiff', 'image'};
  for k = 1:numel (dirs)
    files = dir (fullfile (src, dirs{k}, '*.cpp'));
    for j = 1:numel (files)
      sources{end + 1} = fullfile (src, dirs{k}, files(j).name); %#ok<AGROW>
    end
  end
  if isempty (sources)
    error ('build_qel_core: no sources under %s', src);
  end

  % -ffp-contract=off keeps (s*scale + offset)*factor unfused, as the other
  % builds do; recent MSVC does not contract under /fp:precise.
  if ispc
    flags = 'COMPFLAGS=$COMPFLAGS /std:c++17';
  else
    flags = 'CXXFLAGS=$CXXFLAGS -std=c++17 -ffp-contract=off';
  end
  mex ('-outdir', outdir, '-output', 'qel_core', ['-I', src], flags, sources{:});
  fprintf ('built %s\n', fullfile (outdir, ['qel_core.', mexext]));
end
