# Sourced by tools/deps.sh before its install.  The 32-bit Windows module is
# cross-built with the i686 MinGW-w64 compiler and tested under Wine, whose
# 32-bit half (wine32) comes from the i386 architecture.
if command -v dpkg >/dev/null 2>&1 && [ "$(dpkg --print-architecture)" != i386 ] &&
   ! dpkg --print-foreign-architectures | grep -qx i386; then
  if [ "$(id -u)" = 0 ]; then
    echo "deps: adding the i386 architecture for wine32"
    dpkg --add-architecture i386
    apt-get update -qq >/dev/null
  else
    echo "deps: wine32 needs the i386 architecture; as root: dpkg --add-architecture i386 && apt-get update"
  fi
fi
PACKAGES="$PACKAGES g++-mingw-w64-i686 wine wine32"
