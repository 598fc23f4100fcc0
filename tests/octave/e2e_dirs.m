function [src, bld] = e2e_dirs ()
%E2E_DIRS  The source tree and the build tree of the Octave tests.
%  [SRC, BLD] = E2E_DIRS () from $QEL_SOURCE_DIR and $QEL_BUILD_DIR, which
%  the test runner sets; without them, the tree this file lies in and its
%  build/ folder.
  src = getenv ('QEL_SOURCE_DIR');
  if isempty (src)
    src = fileparts (fileparts (fileparts (mfilename ('fullpath'))));
  end
  bld = getenv ('QEL_BUILD_DIR');
  if isempty (bld)
    bld = fullfile (src, 'build');
  end
end
